#pragma once
// The app's way to the native classes of the platform, by their Java-style
// names ("com.example.Thing"). A component finds it with
// context().service<NativeBridge>() (null when the run has none):
//
//   auto gallery = bridge->findClass(native::kGalleryClass);   // a handle on the class
//   auto folder = bridge->callStatic(*gallery, native::kGetFilePath, {std::string("Zindelo")});
//   if (!folder) Log::error(folder.error());                  // the native side failed
//   auto player = bridge->findClass(native::kPlayerClass);
//   NativeRef playerRef(*bridge, *player);                      // released when it goes
//   NativeRef activity(*bridge, *bridge->getStatic(*player, native::kCurrentActivity));
//
// Every handle it gives (classes, objects such as the current activity) is
// the caller's to release; NativeRef does it on every path. Arguments are
// typed (NativeValue); a handle among them must still be held. A native
// class answers later by reply: reply(objectName, method, text) from any
// thread, delivered on the main thread in the next frame's input phase to the
// named scene object's components that have that operation.
// Backends: DesktopNativeBridge (the classes this desktop build has),
// TestNativeBridge (the tests' double). Calls from the main thread only,
// except reply().

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/native/NativeHandles.h"
#include "platform/native/NativeReplyQueue.h"
#include "platform/native/NativeValue.h"

namespace zindelo {

class Scene;

class NativeBridge {
 public:
  NativeBridge() = default;
  virtual ~NativeBridge() = default;
  NativeBridge(const NativeBridge&) = delete;
  NativeBridge& operator=(const NativeBridge&) = delete;

  // A new handle on the class; fails when there is no class of that name.
  Result<NativeObject> findClass(std::string_view className);
  // Calls a static method; its result, nothing for a method without one, or the native failure.
  Result<NativeValue> callStatic(NativeObject nativeClass, std::string_view method,
                                 const NativeArgs& args = {});
  // Reads a static field; an object comes back as a new handle.
  Result<NativeValue> getStatic(NativeObject nativeClass, std::string_view field);
  // Gives a handle back; fails, changing nothing, for one released already or never given.
  Result<void> release(NativeObject handle);
  std::size_t liveHandles() const { return handles_.liveCount(); }
  // Whether the handle is held and names that class: a handle kept in a class-wide cache checks
  // it still names its class here before it is used again.
  bool namesClass(NativeObject handle, std::string_view className) const;

  // For the native classes: a new handle on an object they hand out.
  NativeObject openObject(std::string what);
  // Any thread: queues a reply for the scene object named `objectName`.
  void reply(NativeReply reply);
  // Main thread, once a frame: every reply queued so far is invoked as the operation `method`
  // with the one string on each component of the named active object whose type has it. A reply
  // that no such object takes is dropped with a warning; one that fails is logged.
  void deliverReplies(Scene& scene);

 protected:
  // The backend: whether a class of that name is there, and its calls by class name.
  virtual bool hasClass(std::string_view className) const = 0;
  virtual Result<NativeValue> dispatchStatic(const std::string& className, std::string_view method,
                                             const NativeArgs& args) = 0;
  virtual Result<NativeValue> dispatchField(const std::string& className,
                                            std::string_view field) = 0;

 private:
  // The class a handle names, or why it names none.
  Result<std::string> classOf(NativeObject handle) const;

  NativeHandles handles_;
  NativeReplyQueue replies_;
};

}  // namespace zindelo
