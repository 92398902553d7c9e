#include "engine/Store.h"

#include <SDL.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <random>
#include <string_view>
#include <nlohmann/json.hpp>

#include "engine/Json.h"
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

constexpr int kMaxDepth = 16;
constexpr size_t kExcerpt = 60;

// At most `n` bytes of `s`, cut where a UTF-8 sequence starts, with "..."
// when anything was cut: a message quotes a value, never a whole file.
std::string Excerpt(const std::string& s, size_t n = kExcerpt) {
  if (s.size() <= n) return s;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n) + "...";
}

std::string Quote(const std::string& s) {
  return Excerpt(Json(s).dump(-1, ' ', false, Json::error_handler_t::replace));
}

const char* KindOf(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "text";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "a number";
  }
}

// Reads the file's text into the two maps, or says why it is not a settings file.
// nlohmann::json keeps members in a std::map: finding one is logarithmic,
// where ordered_json searches a list, which made a large file quadratic.
bool Parse(const std::string& text, std::map<std::string, int>* ints,
           std::map<std::string, std::string>* strings, std::string* why) {
  using Sorted = nlohmann::json;
  if (text.empty()) {
    *why = "the file is empty";
    return false;
  }
  if (JsonNestsDeeperThan(text, kMaxDepth)) {
    *why = "values nest deeper than " + std::to_string(kMaxDepth) + " levels";
    return false;
  }
  Sorted root;
  try {
    root = Sorted::parse(text);
  } catch (const Sorted::exception& e) {
    *why = "not JSON: " + Excerpt(e.what(), 200);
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
  if (version == root.end()) {
    *why = "member \"version\" is missing";
    return false;
  }
  if (!version->is_number()) {
    *why = "\"version\" must be a number, and it is " + std::string(KindOf(*version)) + ": " +
           Excerpt(version->dump(-1, ' ', false, Sorted::error_handler_t::replace)) + " (this build reads " +
           std::to_string(kVersion) + ")";
    return false;
  }
  if (!version->is_number_integer() || *version != kVersion) {
    *why = "\"version\" is " + Excerpt(version->dump()) + ", this build reads " + std::to_string(kVersion);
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
  // Both sorted like the maps: each insert goes at the end, in constant time.
  for (auto it = in->begin(); it != in->end(); ++it) {
    const Sorted& v = it.value();
    bool fits = v.is_number_integer() &&
                (v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                        : v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX);
    if (!fits) {
      *why = "ints." + Quote(it.key()) + " is " + Excerpt(v.dump(-1, ' ', false, Sorted::error_handler_t::replace)) +
             ", not a 32-bit integer";
      return false;
    }
    ints->emplace_hint(ints->end(), it.key(), v.get<int>());
  }
  for (auto it = st->begin(); it != st->end(); ++it) {
    if (!it.value().is_string()) {
      *why = "strings." + Quote(it.key()) + " is " +
             Excerpt(it.value().dump(-1, ' ', false, Sorted::error_handler_t::replace)) + ", not a string";
      return false;
    }
    if (ints->count(it.key())) {
      *why = "key " + Quote(it.key()) + " is both an integer and a string";
      return false;
    }
    strings->emplace_hint(strings->end(), it.key(), it.value().get<std::string>());
  }
  return true;
}

void AppendQuoted(std::string& out, const std::string& s) {
  out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Written out by hand, in one pass: the maps are sorted already, and a JSON
// object built key by key would search its members for each new one.
std::string Serialize(const std::map<std::string, int>& ints, const std::map<std::string, std::string>& strings) {
  std::string out = "{\"version\":" + std::to_string(kVersion) + ",\"ints\":{";
  bool first = true;
  for (const auto& [k, v] : ints) {
    if (!first) out += ',';
    first = false;
    AppendQuoted(out, k);
    out += ':';
    out += std::to_string(v);
  }
  out += "},\"strings\":{";
  first = true;
  for (const auto& [k, v] : strings) {
    if (!first) out += ',';
    first = false;
    AppendQuoted(out, k);
    out += ':';
    AppendQuoted(out, v);
  }
  out += "}}";
  return out;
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
  // A name no other store, in this process or another, ever writes: two
  // copies of the game sharing one temporary file tore each other's saves.
  static unsigned serial = 0;
  char token[64];
  std::snprintf(token, sizeof token, ".tmp-%ld-%u-%08x", static_cast<long>(::getpid()), serial++,
                static_cast<unsigned>(std::random_device{}()));
  tmpPath_ = path_ + token;
  Lock();
  Load();
}

void Store::Lock() {
  if (lock_ || heldElsewhere_) return;
  const PathKind kind = fs_->KindOf(dir_);
  if (kind == PathKind::kMissing) return;  // tried again once a save has made it
  if (kind != PathKind::kFolder) {
    notAFolder_ = true;
    return;
  }
  FsStatus st;
  lock_ = fs_->LockFolder(dir_, &st);
  if (st.code == FsStatus::kBusy) {
    heldElsewhere_ = true;  // the owner of the store decides what to tell the player
    return;
  }
  if (!lock_) return;  // a file system without locks: play on as before
  // Only the folder's owner may tidy: another live copy's file is in use.
  const std::string own = tmpPath_.substr(tmpPath_.rfind('/') + 1);
  const std::string prefix = std::string(kFileName) + ".tmp";
  for (const std::string& name : fs_->List(dir_))
    if (name.rfind(prefix, 0) == 0 && name != own) (void)fs_->Remove(dir_ + (dir_.back() == '/' ? "" : "/") + name);
}

Store::~Store() = default;

void Store::Log(const std::string& line) const {
  if (log_)
    log_(line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

void Store::Load() {
  if (notAFolder_) {
    Log("The data folder " + dir_ + " is not a folder (a file of that name is in its place): progress can be " +
        "neither read nor saved there; playing from default settings.");
    failing_ = true;
    saved_ = false;
    return;
  }
  std::string text;
  FsStatus read = fs_->ReadFile(path_, &text, kMaxFileBytes);
  if (read.code == FsStatus::kNotFound) return;
  std::string why;
  if (!read.ok())
    why = "cannot be read: " + read.message;
  else if (Parse(text, &ints_, &strings_, &why))
    return;
  ints_.clear();
  strings_.clear();
  if (heldElsewhere_) {
    Log("Settings file " + path_ + " is unusable (" + why +
        "); left as it is for the copy of the game that owns it; starting from default settings.");
    saved_ = false;
    return;
  }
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
  Lock();  // the folder may be as new as this save
  if (heldElsewhere_) {
    *error = "another copy of the game is using the folder";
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
  if (heldElsewhere_) {
    if (!failing_)
      Log("Another copy of the game is using the progress in " + dir_ +
          "; this one saves nothing, so that neither undoes the other's saves.");
    failing_ = true;
    return;
  }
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
#ifdef __EMSCRIPTEN__
  return "/progress";  // kept in IndexedDB by the page (web/store.js)
#else
  char* path = SDL_GetPrefPath("norq", "windloft");
  if (!path) return {};
  std::string dir = path;
  SDL_free(path);
  return dir;
#endif
}

}  // namespace wl
