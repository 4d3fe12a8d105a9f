// Base of scene objects and components: a lifeline that handles watch, so that a destroyed
// object reads as none everywhere at once.
#pragma once

#include <memory>

namespace Engine {

namespace detail {
struct Lifeline {
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  Object() : lifeline_(std::make_shared<detail::Lifeline>()) {}
  virtual ~Object() { lifeline_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<detail::Lifeline>& Lifeline() const { return lifeline_; }
  // False from the moment the object is destroyed (at the end of the frame of its Destroy).
  bool IsAlive() const { return lifeline_->alive; }

 protected:
  void MarkDead() { lifeline_->alive = false; }

 private:
  std::shared_ptr<detail::Lifeline> lifeline_;
};

}  // namespace Engine
