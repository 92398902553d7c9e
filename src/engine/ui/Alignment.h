#pragma once
// Small helpers shared by the UI sources.
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace wl::ui {

/// "UpperLeft" .. "LowerRight" as (x, y): x 0 left, 1 centre, 2 right; y 0 top, 1 middle, 2 bottom.
inline std::optional<std::pair<int, int>> ParseAlignment(std::string_view a) {
  static constexpr std::string_view rows[] = {"Upper", "Middle", "Lower"};
  static constexpr std::string_view cols[] = {"Left", "Center", "Right"};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      if (a.size() == rows[y].size() + cols[x].size() && a.substr(0, rows[y].size()) == rows[y] &&
          a.substr(rows[y].size()) == cols[x])
        return std::make_pair(x, y);
  return std::nullopt;
}

inline std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace wl::ui
