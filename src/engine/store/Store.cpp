#include "engine/Store.h"

#include <SDL.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "store/FileSystem.h"

namespace wl {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kVersion = 1;
constexpr const char* kFileName = "settings.json";

bool IsAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// The file must hold exactly what we read back, and nlohmann refuses to write
// bytes that are not UTF-8; replacing them up front keeps memory and disk equal.
std::string ToUtf8(std::string s) {
  if (IsAscii(s)) return s;
  try {
    (void)Json(s).dump();
    return s;
  } catch (const Json::type_error&) {
    return Json::parse(Json(s).dump(-1, ' ', false, Json::error_handler_t::replace)).get<std::string>();
  }
}

std::string Quote(const std::string& s) { return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace); }

// Reads the file's text into the two maps, or says why it is not a settings file.
bool Parse(const std::string& text, std::map<std::string, int>* ints,
           std::map<std::string, std::string>* strings, std::string* why) {
  if (text.empty()) {
    *why = "the file is empty";
    return false;
  }
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    *why = std::string("not JSON: ") + e.what();
    return false;
  }
  if (!root.is_object()) {
    *why = "the top level is not a JSON object";
    return false;
  }
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (it.key() != "version" && it.key() != "ints" && it.key() != "strings") {
      *why = "unknown member " + Quote(it.key());
      return false;
    }
  }
  auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer() || *version != kVersion) {
    *why = version == root.end() ? "member \"version\" is missing"
                                 : "\"version\" is " + version->dump() + ", this build reads " + std::to_string(kVersion);
    return false;
  }
  auto in = root.find("ints");
  auto st = root.find("strings");
  if (in == root.end() || !in->is_object()) {
    *why = "member \"ints\" is missing or not an object";
    return false;
  }
  if (st == root.end() || !st->is_object()) {
    *why = "member \"strings\" is missing or not an object";
    return false;
  }
  ints->clear();
  strings->clear();
  for (auto it = in->begin(); it != in->end(); ++it) {
    const Json& v = it.value();
    bool fits = v.is_number_integer() &&
                (v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                        : v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX);
    if (!fits) {
      *why = "ints." + Quote(it.key()) + " is " + v.dump() + ", not a 32-bit integer";
      return false;
    }
    (*ints)[it.key()] = v.get<int>();
  }
  for (auto it = st->begin(); it != st->end(); ++it) {
    if (!it.value().is_string()) {
      *why = "strings." + Quote(it.key()) + " is " + it.value().dump() + ", not a string";
      return false;
    }
    if (ints->count(it.key())) {
      *why = "key " + Quote(it.key()) + " is both an integer and a string";
      return false;
    }
    (*strings)[it.key()] = it.value().get<std::string>();
  }
  return true;
}

std::string Serialize(const std::map<std::string, int>& ints, const std::map<std::string, std::string>& strings) {
  Json root = Json::object();
  root["version"] = kVersion;
  Json& in = root["ints"] = Json::object();
  for (const auto& [k, v] : ints) in[k] = v;
  Json& st = root["strings"] = Json::object();
  for (const auto& [k, v] : strings) st[k] = v;
  return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ParentDir(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  size_t slash = dir.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : dir.substr(0, slash);
}

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

Store::Store(std::string dataDir, LogSink log)
    : ownedFs_(MakePosixFileSystem()), fs_(ownedFs_.get()), dir_(std::move(dataDir)), log_(std::move(log)) {
  Open();
}

Store::Store(std::string dataDir, FileSystem& fs, LogSink log)
    : fs_(&fs), dir_(std::move(dataDir)), log_(std::move(log)) {
  Open();
}

void Store::Open() {
  if (dir_.empty()) dir_ = ".";
  path_ = dir_ + (dir_.back() == '/' ? "" : "/") + kFileName;
  tmpPath_ = path_ + ".tmp";
  Load();
}

Store::~Store() = default;

void Store::Log(const std::string& line) const {
  if (log_)
    log_(line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

void Store::Load() {
  std::string text;
  FsStatus read = fs_->ReadFile(path_, &text);
  if (read.code == FsStatus::kNotFound) return;
  std::string why;
  if (!read.ok())
    why = "cannot be read: " + read.message;
  else if (Parse(text, &ints_, &strings_, &why))
    return;
  ints_.clear();
  strings_.clear();
  if (!MoveAside(why)) {
    failing_ = true;
    saved_ = false;
  }
}

bool Store::MoveAside(const std::string& why) {
  std::string base = path_ + ".corrupt-" + TimeStamp();
  std::string aside = base;
  for (int n = 1; fs_->Exists(aside); ++n) aside = base + "-" + std::to_string(n);
  FsStatus moved = fs_->Rename(path_, aside);
  if (moved.code == FsStatus::kNotFound) {  // someone took it away meanwhile: nothing left to protect
    unmovedReason_.reset();
    return true;
  }
  if (!moved.ok()) {
    if (!unmovedReason_)
      Log("Settings file " + path_ + " is unusable (" + why + ") and could not be moved aside (" + moved.message +
          "); starting from default settings. Nothing will be saved until it can be moved, so that it is "
          "never overwritten.");
    unmovedReason_ = why;
    return false;
  }
  // Not fatal when this fails: the next save syncs the folder again.
  (void)fs_->SyncDir(dir_);
  Log("Settings file " + path_ + " is unusable (" + why + "); moved it to " + aside +
      " and started from default settings.");
  unmovedReason_.reset();
  return true;
}

bool Store::WriteFile(std::string* error) {
  FsStatus st = fs_->MakeDirs(dir_);
  if (!st.ok()) {
    *error = st.message;
    return false;
  }
  std::string text = Serialize(ints_, strings_);
  if (observer_) observer_(text, false);
  std::unique_ptr<FileSystem::File> file = fs_->CreateFile(tmpPath_, &st);
  if (!file) {
    *error = st.message;
    return false;
  }
  st = file->Write(text);
  if (st.ok()) st = file->Sync();
  FsStatus closed = file->Close();
  if (st.ok()) st = closed;
  file.reset();
  if (st.ok()) st = fs_->Rename(tmpPath_, path_);
  if (!st.ok()) {
    // Frees the space a half-written copy holds on a full disk.
    (void)fs_->Remove(tmpPath_);
    *error = st.message;
    return false;
  }
  st = fs_->SyncDir(dir_);
  if (!st.ok()) {
    *error = st.message;
    return false;
  }
  // The data folder itself may be as new as this launch (SDL_GetPrefPath or
  // MakeDirs just made it); its own entry must last too. Once per store is enough.
  if (!parentSynced_) parentSynced_ = fs_->SyncDir(ParentDir(dir_)).ok();
  if (observer_) observer_(text, true);
  return true;
}

void Store::Save() {
  saved_ = false;
  std::string error;
  bool ok = true;
  if (unmovedReason_) {
    ok = MoveAside(*unmovedReason_);
    if (!ok) error = "the unusable settings file could not be moved aside";
  }
  if (ok) ok = WriteFile(&error);
  if (ok) {
    saved_ = true;
    if (failing_) Log("Settings are saved to " + path_ + " again.");
    failing_ = false;
    return;
  }
  if (!failing_)
    Log("Cannot save settings to " + path_ + " (" + error +
        "); progress is kept in memory only, and every change will try to save it again.");
  failing_ = true;
}

void Store::SetInt(const std::string& rawKey, int value) {
  std::string key = ToUtf8(rawKey);
  auto it = ints_.find(key);
  if (saved_ && it != ints_.end() && it->second == value) return;
  strings_.erase(key);
  ints_[key] = value;
  Save();
}

int Store::GetInt(const std::string& key, int defaultValue) const {
  auto it = ints_.find(ToUtf8(key));
  return it == ints_.end() ? defaultValue : it->second;
}

void Store::SetString(const std::string& rawKey, std::string value) {
  std::string key = ToUtf8(rawKey);
  value = ToUtf8(std::move(value));
  auto it = strings_.find(key);
  if (saved_ && it != strings_.end() && it->second == value) return;
  ints_.erase(key);
  strings_[key] = std::move(value);
  Save();
}

std::string Store::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = strings_.find(ToUtf8(key));
  return it == strings_.end() ? defaultValue : it->second;
}

bool Store::HasKey(const std::string& key) const {
  std::string k = ToUtf8(key);
  return ints_.count(k) || strings_.count(k);
}

void Store::DeleteKey(const std::string& key) {
  std::string k = ToUtf8(key);
  if (!ints_.erase(k) && !strings_.erase(k) && saved_) return;
  Save();
}

void Store::DeleteAll() {
  if (ints_.empty() && strings_.empty() && saved_) return;
  ints_.clear();
  strings_.clear();
  Save();
}

std::string DefaultDataDir() {
  char* path = SDL_GetPrefPath("norq", "windloft");
  if (!path) return {};
  std::string dir = path;
  SDL_free(path);
  return dir;
}

}  // namespace wl
