#pragma once
// The art name a sprite draws, which an animation may key without writing it.
//
// Sprite frames are only ever read (by the renderer, by whoever looks at an
// object's art), yet a clip that flips a coin or beats a bird's wings would
// otherwise write them on every step, seen or not. A playback attaches itself
// as the name's Source instead: it counts the steps at which it keyed the
// track, and a read works out the frame from its state then. Whatever is
// written to the name (by code, a scene file, another animation) holds until
// the source keys it again, exactly as a write between two per-step keyings
// would, so every reader sees what writing it each step would have left.
//
// It reads as a const std::string& wherever one is wanted, and takes strings
// by assignment:
//   sr.sprite = "plane/plane.svg";
//   if (sr.sprite == "plane/plane_cat.svg") { ... }
//   Vec2 size = g.ImageSize(sr.sprite);
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace wl {

class SpriteName {
 public:
  /// Keys a name on demand.
  class Source {
   public:
    /// The keyings so far; it only grows.
    virtual uint64_t keyed() const = 0;
    /// The name its last keying chose; asked only once `keyed` moved past a write.
    virtual const std::string& Current() const = 0;

   protected:
    ~Source() = default;
  };

  SpriteName() = default;
  explicit SpriteName(std::string s) : value_(std::move(s)) {}
  explicit SpriteName(const char* s) : value_(s) {}
  // A copy is a plain name: the source keys the original only.
  SpriteName(const SpriteName& o) : value_(o.str()) {}
  SpriteName& operator=(const SpriteName& o) {
    if (this != &o) Set(o.str());
    return *this;
  }
  SpriteName& operator=(const std::string& s) { return Set(s); }
  SpriteName& operator=(std::string&& s) {
    value_ = std::move(s);
    Touched();
    return *this;
  }
  SpriteName& operator=(const char* s) { return Set(s); }

  const std::string& str() const { return source_ && source_->keyed() > touched_ ? source_->Current() : value_; }
  operator const std::string&() const { return str(); }
  bool empty() const { return str().empty(); }
  size_t size() const { return str().size(); }
  const char* c_str() const { return str().c_str(); }

  /// The name as a string to change in place (a field visitor's): a write
  /// made now, as far as the source is concerned.
  std::string& Edit() {
    if (source_) Set(str());
    return value_;
  }

  /// `s` keys the name from now on, until detached; what it holds now stays
  /// until `s` next keys it. A previous source is let go.
  void Attach(Source& s) {
    Settle();
    source_ = &s;
    touched_ = s.keyed();
  }
  /// `s` keys it no more: the name keeps what it reads as now. Nothing when
  /// another source took over.
  void Detach(const Source& s) {
    if (source_ != &s) return;
    Settle();
    source_ = nullptr;
  }
  const Source* source() const { return source_; }

  friend bool operator==(const SpriteName& a, std::string_view b) { return std::string_view(a.str()) == b; }
  friend bool operator==(const SpriteName& a, const SpriteName& b) { return a.str() == b.str(); }
  friend std::string operator+(const std::string& a, const SpriteName& b) { return a + b.str(); }
  friend std::string operator+(const char* a, const SpriteName& b) { return a + b.str(); }
  friend std::string operator+(const SpriteName& a, const std::string& b) { return a.str() + b; }
  friend std::string operator+(const SpriteName& a, const char* b) { return a.str() + b; }
  friend std::ostream& operator<<(std::ostream& os, const SpriteName& s);

 private:
  SpriteName& Set(const std::string& s) {
    if (&s != &value_) value_ = s;
    Touched();
    return *this;
  }
  void Touched() {
    if (source_) touched_ = source_->keyed();
  }
  void Settle() {
    if (source_ && source_->keyed() > touched_) value_ = source_->Current();
  }

  std::string value_;
  const Source* source_ = nullptr;
  uint64_t touched_ = 0;  // the source's count at the last write
};

}  // namespace wl
