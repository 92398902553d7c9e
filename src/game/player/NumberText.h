#pragma once
// The number texts ("路程：", "分数：", "风力：") keep their content in a
// builder and swap the old number's digits for the new ones when it changes.
// The prefixes hold no digits, so the swap only ever touches the number.
#include <string>
#include <string_view>

inline void ReplaceNumber(std::string& builder, std::string_view oldText, std::string_view newText) {
  if (oldText.empty()) return;
  for (size_t at = builder.find(oldText); at != std::string::npos;
       at = builder.find(oldText, at + newText.size()))
    builder.replace(at, oldText.size(), newText);
}
