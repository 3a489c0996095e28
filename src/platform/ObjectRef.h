#pragma once
// Safe references to scene objects and components: an ObjectRef reads as empty once the
// object it names has been destroyed, so callbacks and routines never reach freed memory.
#include <memory>

namespace hg {

struct LifeToken {
  bool alive = true;
};

// Base of everything an ObjectRef can name.
class Tracked {
 public:
  Tracked() : life_(std::make_shared<LifeToken>()) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  const std::shared_ptr<LifeToken>& Life() const { return life_; }

 protected:
  ~Tracked() { life_->alive = false; }
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<LifeToken> life_;
};

template <class T>
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(T* object) : object_(object), life_(object ? object->Life() : nullptr) {}  // NOLINT: implicit on purpose
  ObjectRef(T& object) : ObjectRef(&object) {}                                         // NOLINT

  T* Get() const { return life_ && life_->alive ? object_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() {
    object_ = nullptr;
    life_.reset();
  }

 private:
  T* object_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace hg
