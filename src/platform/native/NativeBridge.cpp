/*
 * Checks what callers pass in before a native class sees it, and carries replies back to scene
 * objects. findClass() gives a handle for a registered class; callStatic() and getStatic() turn it
 * back into a name and pass that to the platform's dispatch methods. Replies take a separate path:
 * reply() only queues them, and deliverReplies() later finds each target by name and invokes the
 * operation on its components.
 */
#include "platform/native/NativeBridge.h"

#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/OperationBinding.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"

namespace zindelo {

namespace {

// Invokes the reply on every component of `target` that has the operation; how many did.
int invokeReply(Scene& scene, SceneObject& target, const NativeReply& reply) {
  // A reply's operation may add components to the object: walk the ones it had.
  std::vector<Component*> components;
  for (auto& component : target.components()) components.push_back(component.get());
  int taken = 0;
  for (Component* component : components) {
    const ComponentType* type = Registry::instance().typeOf(*component);
    if (!type || !type->hasOperation(reply.method)) continue;
    // Counted before the call, so a component whose operation throws still counts as having taken
    // the reply, and it is logged as failed, not as dropped.
    ++taken;
    // Caught for each component, so one failure does not keep the reply from the others or stop
    // later replies.
    try {
      // The operation gets its parameters as a JSON array, here with the reply's argument as the
      // only element.
      type->invoke(*component, reply.method, Json::array({reply.argument}), readContextFor(scene));
    } catch (const std::exception& e) {
      Log::error("Native reply " + reply.method + " to '" + reply.objectName +
                 "' failed: " + e.what());
    }
  }
  return taken;
}

}  // namespace

Result<NativeObject> NativeBridge::findClass(std::string_view className) {
  // The dispatch methods may rely on this check, because a class handle is opened here only after
  // it passes.
  if (!hasClass(className)) return Failure{"no native class '" + std::string(className) + "'"};
  return handles_.open(NativeHandles::Kind::Class, std::string(className));
}

Result<NativeValue> NativeBridge::callStatic(NativeObject nativeClass, std::string_view method,
                                             const NativeArgs& args) {
  auto className = classOf(nativeClass);
  if (!className) return Failure{className.error()};
  // Only object arguments are checked; other values pass as they are. One handle that is not held
  // fails the whole call before anything is dispatched.
  for (const NativeValue& arg : args) {
    const auto* object = std::get_if<NativeObject>(&arg);
    if (object && !handles_.find(*object)) {
      return Failure{std::string(method) + ": argument " + describe(arg) + " is not held"};
    }
  }
  return dispatchStatic(*className, method, args);
}

Result<NativeValue> NativeBridge::getStatic(NativeObject nativeClass, std::string_view field) {
  auto className = classOf(nativeClass);
  if (!className) return Failure{className.error()};
  return dispatchField(*className, field);
}

Result<void> NativeBridge::release(NativeObject handle) {
  return handles_.release(handle);
}

// A handle that is not held, or that is an object and not a class, gives false and no error.
bool NativeBridge::namesClass(NativeObject handle, std::string_view className) const {
  auto named = classOf(handle);
  return named && *named == className;
}

NativeObject NativeBridge::openObject(std::string what) {
  return handles_.open(NativeHandles::Kind::Object, std::move(what));
}

void NativeBridge::reply(NativeReply reply) {
  replies_.push(std::move(reply));
}

void NativeBridge::deliverReplies(Scene& scene) {
  for (const NativeReply& reply : replies_.takeAll()) {
    // The target is looked up at delivery, not when the reply was queued, so an object that has
    // since gone or become inactive does not get it.
    SceneObject* target = scene.find(reply.objectName);
    if (!target || !target->activeInHierarchy()) {
      Log::warning("Native reply " + reply.method + " is for '" + reply.objectName +
                   "', which is not an active scene object; dropped");
      continue;
    }
    if (invokeReply(scene, *target, reply) == 0) {
      Log::warning("Native reply " + reply.method + ": no component of '" + reply.objectName +
                   "' has that operation; dropped");
    }
  }
}

// Fails separately for a handle that is not held and for one that refers to an object.
Result<std::string> NativeBridge::classOf(NativeObject handle) const {
  const NativeHandles::Referent* referent = handles_.find(handle);
  if (!referent) return Failure{"native handle #" + std::to_string(handle.handle) + " is not held"};
  if (referent->kind != NativeHandles::Kind::Class) {
    return Failure{"native handle #" + std::to_string(handle.handle) + " is not a class"};
  }
  // The result holds its own copy of the name, so it stays valid even if the dispatched call
  // releases the handle.
  return referent->name;
}

}  // namespace zindelo
