/*
 * Reads the build's identifiers from a JSON file and checks each one's format before storing it.
 * LoadBuildSettings passes every field through its setter, and the setters share Assign, so a
 * value set directly obeys the same rules as one from the file. Problems are collected, not
 * thrown: one load reports all the bad fields together and still keeps the good ones.
 */
#include "engine/Settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace wl {
namespace {

// Spelled out as ASCII ranges, so the result does not depend on the locale.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Quoting as JSON makes control characters visible in the message, and the replace mode keeps dump
// from throwing on invalid UTF-8.
std::string Shown(const std::string& value) {
  return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Android's rule for applicationId, which the channel table compares against.
bool IsPackageName(const std::string& v) {
  int segments = 0;
  size_t start = 0;
  while (true) {
    size_t end = v.find('.', start);
    std::string_view seg(v.data() + start, (end == std::string::npos ? v.size() : end) - start);
    // An empty segment covers a leading, doubled or trailing dot: after "com." the last round
    // starts at the end of the text and fails here.
    if (seg.empty() || !IsAsciiLetter(seg.front())) return false;
    for (char c : seg)
      if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') return false;
    ++segments;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // "com.game" passes with two segments; a bare "game" does not.
  return segments >= 2;
}

bool IsAdsAppKey(const std::string& v) {
  if (v.size() != 11) return false;
  for (char c : v)
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c)) return false;
  return true;
}

// Lowercase a to f is refused, not converted.
bool IsAnalyticsAppId(const std::string& v) {
  if (v.size() != 32) return false;
  for (char c : v)
    if (!IsAsciiDigit(c) && !(c >= 'A' && c <= 'F')) return false;
  return true;
}

// A refused value leaves the stored one untouched, and success clears any earlier message. error
// may be null.
bool Assign(bool valid, const char* field, const char* rule, const std::string& value, std::string& into,
            std::string* error) {
  if (!valid) {
    if (error) *error = std::string(field) + ": " + rule + ", got " + Shown(value);
    return false;
  }
  into = value;
  if (error) error->clear();
  return true;
}

}  // namespace

bool BuildSettings::SetPackageName(const std::string& value, std::string* error) {
  return Assign(IsPackageName(value), "packageName",
                "must be an Android package identifier such as \"com.norq.windloft.android\"", value, packageName_,
                error);
}

bool BuildSettings::SetAdsAppKey(const std::string& value, std::string* error) {
  return Assign(IsAdsAppKey(value), "adsAppKey", "must be 11 letters and digits", value, adsAppKey_, error);
}

bool BuildSettings::SetAnalyticsAppId(const std::string& value, std::string* error) {
  return Assign(IsAnalyticsAppId(value), "analyticsAppId", "must be 32 uppercase hexadecimal characters", value,
                analyticsAppId_, error);
}

BuildSettings LoadBuildSettings(const std::string& path, std::string* error) {
  BuildSettings settings;
  std::string problems;
  auto problem = [&](const std::string& what) {
    problems += (problems.empty() ? "" : "; ") + what;
  };

  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  nlohmann::json root;
  if (!in) {
    problem("cannot be read");
  } else {
    // With exceptions off, a syntax error comes back as a discarded value, tested next.
    root = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) problem("not JSON");
    else if (!root.is_object()) problem("the top level must be a JSON object");
  }

  // After a file-level problem root is not an object, so the fields are not also reported as
  // missing.
  if (root.is_object()) {
    using Setter = bool (BuildSettings::*)(const std::string&, std::string*);
    // A new field needs a row here and a setter with this signature.
    const std::pair<const char*, Setter> fields[] = {
        {"packageName", &BuildSettings::SetPackageName},
        {"adsAppKey", &BuildSettings::SetAdsAppKey},
        {"analyticsAppId", &BuildSettings::SetAnalyticsAppId},
    };
    for (const auto& [name, set] : fields) {
      auto it = root.find(name);
      // Filled in by the setter, whose message already begins with the field name.
      std::string why;
      if (it == root.end())
        problem(std::string(name) + ": missing");
      else if (!it->is_string())
        problem(std::string(name) + ": must be a string, got " + it->dump());
      else if (!(settings.*set)(it->get<std::string>(), &why))
        problem(why);
    }
  }

  // An empty message means every field was accepted; otherwise the path comes first, followed by
  // the problems joined with "; ".
  if (error) *error = problems.empty() ? std::string() : path + ": " + problems;
  return settings;
}

}  // namespace wl
