#pragma once
// Base of scene objects and components: carries the liveness token that
// weak handles (Ref<T>) and event handlers test, so a reference to
// something destroyed reads as absent instead of dangling.

#include <memory>

namespace zindelo {

class Object;

struct ObjectToken {
  Object* target;
};

class Object {
 public:
  Object() : token_(std::make_shared<ObjectToken>(ObjectToken{this})) {}
  virtual ~Object() { token_->target = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<ObjectToken>& token() const { return token_; }

 protected:
  // From here on every Ref to this object reads as absent.
  void expire() { token_->target = nullptr; }

 private:
  friend class Scene;

  std::shared_ptr<ObjectToken> token_;
};

}  // namespace zindelo
