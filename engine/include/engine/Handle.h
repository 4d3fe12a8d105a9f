// A weak reference to a scene object or component: reads as none once the target is destroyed.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/Object.h"

namespace Engine {

// Pairs a raw pointer with a shared lifeline record, which stays readable after the target dies.
// The handle does not own the target, and reads go through Get, which checks the record first.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : ptr_(target) {
    if (target) life_ = static_cast<const Object*>(target)->Lifeline();
  }
  // Converting through Get turns a handle whose target is gone into an empty one.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(other.Get()) {}

  T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  // Needs a live target; test the handle first.
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }

  // Handles to different destroyed targets compare equal, since both read as null.
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  void Reset() {
    life_.reset();
    ptr_ = nullptr;
  }

 private:
  std::shared_ptr<detail::Lifeline> life_;
  T* ptr_ = nullptr;
};

}  // namespace Engine
