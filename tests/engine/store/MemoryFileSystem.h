#pragma once
// An in-memory disk for the store's tests: any operation can be made to fail,
// and the power can be cut after any number of operations. A reboot then keeps
// what was synced; of the rest it keeps an arbitrary prefix of the folder
// changes (as a metadata journal would) and, for every file written since its
// last fsync, either the old synced bytes or a torn prefix of the new ones.
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "store/FileSystem.h"

namespace wl::test {

class MemoryFileSystem final : public FileSystem {
 public:
  struct Faults {
    bool failRead = false;
    bool failCreate = false;  // read-only folder
    bool failWrite = false;
    bool failSync = false;
    bool failRename = false;
    bool failSyncDir = false;
    std::optional<size_t> capacity;  // bytes all files may hold: a full disk
    bool lockedElsewhere = false;    // another process holds every folder
  };
  Faults faults;

  explicit MemoryFileSystem(uint32_t seed = 1) : rng_(seed) {}

  /// The power goes during the `n`-th mutating operation from now (1 = the
  /// next); that operation takes effect or not, at random, and fails, as does
  /// everything after it until Reboot().
  void CutPowerAfter(int n) { opsLeft_ = n; }
  bool PowerLost() const { return powerLost_; }

  /// What the disk holds once the machine is back.
  void Reboot() {
    std::uniform_int_distribution<size_t> prefix(0, pending_.size());
    size_t keep = prefix(rng_);
    Dir dir = durable_;
    for (size_t i = 0; i < keep; ++i) Apply(dir, pending_[i]);
    for (auto& [name, inode] : dir) {
      if (inode->data == inode->synced) continue;
      if (std::bernoulli_distribution(0.5)(rng_)) {
        inode->data = inode->synced;
      } else {
        std::uniform_int_distribution<size_t> len(0, inode->data.size());
        inode->data.resize(len(rng_));
      }
      inode->synced = inode->data;
    }
    current_ = durable_ = dir;
    pending_.clear();
    powerLost_ = false;
    opsLeft_.reset();
  }

  /// Puts a file on disk as if it had been there, synced, all along.
  void Put(const std::string& path, const std::string& data) {
    auto inode = std::make_shared<Inode>();
    inode->data = inode->synced = data;
    current_[path] = durable_[path] = inode;
  }
  /// The file's current bytes, or nullopt.
  std::optional<std::string> Get(const std::string& path) const {
    auto it = current_.find(path);
    if (it == current_.end()) return std::nullopt;
    return it->second->data;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, inode] : current_) names.push_back(name);
    return names;
  }

  FsStatus ReadFile(const std::string& path, std::string* contents, size_t maxBytes) override {
    if (powerLost_ || faults.failRead) return FsStatus::Failed("read " + path + ": I/O error");
    auto it = current_.find(path);
    if (it == current_.end()) return FsStatus::NotFound("open " + path + ": No such file or directory");
    if (it->second->data.size() > maxBytes) return FsStatus::Failed(path + " is too large to read");
    *contents = it->second->data;
    return FsStatus::Ok();
  }

  std::unique_ptr<File> CreateFile(const std::string& path, FsStatus* status) override {
    std::shared_ptr<Inode> inode;
    *status = Step(faults.failCreate, "create " + path + ": Read-only file system", [&] {
      auto it = current_.find(path);
      if (it != current_.end()) {
        inode = it->second;
        inode->data.clear();
      } else {
        inode = std::make_shared<Inode>();
        Record({DirOp::kLink, path, {}, inode});
      }
    });
    if (!status->ok()) return nullptr;
    return std::make_unique<MemFile>(this, inode, path);
  }

  FsStatus Rename(const std::string& from, const std::string& to) override {
    if (!powerLost_ && !current_.count(from)) return FsStatus::NotFound("rename " + from + ": No such file");
    return Step(faults.failRename, "rename " + from + ": Read-only file system",
                [&] { Record({DirOp::kRename, from, to, nullptr}); });
  }

  FsStatus SyncDir(const std::string& dir) override {
    // One folder in these tests, and a journal commits in order: all of it.
    return Step(faults.failSyncDir, "fsync folder " + dir + ": I/O error", [&] {
      durable_ = current_;
      pending_.clear();
    });
  }

  FsStatus Remove(const std::string& path) override {
    if (!powerLost_ && !current_.count(path)) return FsStatus::NotFound("remove " + path + ": No such file");
    return Step(false, "", [&] { Record({DirOp::kUnlink, path, {}, nullptr}); });
  }

  bool Exists(const std::string& path) override { return current_.count(path) > 0; }

  FsStatus MakeDirs(const std::string& dir) override {
    return Step(false, "", [&] { folders_.insert(Trim(dir)); });
  }

  PathKind KindOf(const std::string& path) override {
    const std::string p = Trim(path);
    if (current_.count(p)) return PathKind::kFile;
    if (folders_.count(p)) return PathKind::kFolder;
    for (const auto& [name, inode] : current_)
      if (name.rfind(p + "/", 0) == 0) return PathKind::kFolder;
    return PathKind::kMissing;
  }

  std::vector<std::string> List(const std::string& dir) override {
    std::vector<std::string> names;
    const std::string p = Trim(dir) + "/";
    for (const auto& [name, inode] : current_)
      if (name.rfind(p, 0) == 0 && name.find('/', p.size()) == std::string::npos) names.push_back(name.substr(p.size()));
    return names;
  }

  std::unique_ptr<FsLock> LockFolder(const std::string& dir, FsStatus* status) override {
    if (faults.lockedElsewhere) {
      *status = FsStatus::Busy("lock " + dir + ": held by another process");
      return nullptr;
    }
    *status = FsStatus::Ok();
    return std::make_unique<FsLock>();
  }

 private:
  struct Inode {
    std::string data, synced;
  };
  using Dir = std::map<std::string, std::shared_ptr<Inode>>;
  struct DirOp {
    enum Kind { kLink, kRename, kUnlink } kind;
    std::string name, to;
    std::shared_ptr<Inode> inode;
  };

  class MemFile final : public File {
   public:
    MemFile(MemoryFileSystem* fs, std::shared_ptr<Inode> inode, std::string path)
        : fs_(fs), inode_(std::move(inode)), path_(std::move(path)) {}
    FsStatus Write(std::string_view data) override {
      bool full = false;
      FsStatus st = fs_->Step(fs_->faults.failWrite, "write " + path_ + ": Input/output error", [&] {
        size_t room = data.size();
        if (fs_->faults.capacity) {
          size_t used = fs_->Used();
          room = used >= *fs_->faults.capacity ? 0 : std::min(room, *fs_->faults.capacity - used);
        }
        inode_->data.append(data.substr(0, room));
        full = room < data.size();
      });
      if (st.ok() && full) return FsStatus::Failed("write " + path_ + ": No space left on device");
      return st;
    }
    FsStatus Sync() override {
      return fs_->Step(fs_->faults.failSync, "fsync " + path_ + ": Input/output error",
                       [&] { inode_->synced = inode_->data; });
    }
    FsStatus Close() override { return fs_->Step(false, "", [] {}); }

   private:
    MemoryFileSystem* fs_;
    std::shared_ptr<Inode> inode_;
    std::string path_;
  };

  static void Apply(Dir& dir, const DirOp& op) {
    switch (op.kind) {
      case DirOp::kLink: dir[op.name] = op.inode; break;
      case DirOp::kUnlink: dir.erase(op.name); break;
      case DirOp::kRename: {
        auto it = dir.find(op.name);
        if (it == dir.end()) break;
        auto inode = it->second;
        dir.erase(it);
        dir[op.to] = inode;
        break;
      }
    }
  }

  void Record(const DirOp& op) {
    Apply(current_, op);
    pending_.push_back(op);
  }

  size_t Used() const {
    size_t used = 0;
    for (const auto& [name, inode] : current_) used += inode->data.size();
    return used;
  }

  template <class Effect>
  FsStatus Step(bool fault, const std::string& faultMessage, Effect effect) {
    if (powerLost_) return FsStatus::Failed("power lost");
    if (opsLeft_ && --*opsLeft_ == 0) {
      if (std::bernoulli_distribution(0.5)(rng_)) effect();
      powerLost_ = true;
      return FsStatus::Failed("power lost");
    }
    if (fault) return FsStatus::Failed(faultMessage);
    effect();
    return FsStatus::Ok();
  }

  static std::string Trim(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
  }

  std::mt19937 rng_;
  std::set<std::string> folders_;
  Dir current_, durable_;
  std::vector<DirOp> pending_;
  std::optional<int> opsLeft_;
  bool powerLost_ = false;
};

}  // namespace wl::test
