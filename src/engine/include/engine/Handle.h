#pragma once
// Weak references between objects. A handle reads as empty once its target is
// destroyed, so a component may keep a reference across steps without ever
// touching freed memory. Dereferencing is one pointer check.
#include <memory>
#include <type_traits>

namespace wl {

/// Base of everything a handle can point to. The token dies with the target.
class Alive {
 public:
  Alive() : token_(std::make_shared<char>(0)) {}
  Alive(const Alive&) = delete;
  Alive& operator=(const Alive&) = delete;
  virtual ~Alive() = default;
  bool IsAlive() const { return token_ != nullptr; }

 protected:
  void Kill() { token_.reset(); }

 private:
  template <class T> friend class Handle;
  std::shared_ptr<char> token_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& o) { Reset(o.get()); }

  void Reset(T* p = nullptr) {
    if (p && static_cast<const Alive*>(p)->token_) {
      ptr_ = p;
      alive_ = static_cast<const Alive*>(p)->token_;
    } else {
      ptr_ = nullptr;
      alive_.reset();
    }
  }
  /// The target, or nullptr once it is destroyed.
  T* get() const { return alive_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> alive_;
};

}  // namespace wl
