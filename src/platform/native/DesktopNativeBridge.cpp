/*
 * Holds the native classes in a map by name and forwards each static call or field read to the
 * class named. Both dispatch methods use the lookup result directly, so the name must already have
 * passed hasClass(), which findClass() in the base asks before it opens a class handle.
 */
#include "platform/native/DesktopNativeBridge.h"

namespace zindelo {

void DesktopNativeBridge::registerClass(std::string_view name,
                                        std::unique_ptr<NativeClass> nativeClass) {
  // The map owns the class, so replacing one destroys the old object.
  classes_.insert_or_assign(std::string(name), std::move(nativeClass));
}

bool DesktopNativeBridge::hasClass(std::string_view className) const {
  return classes_.contains(className);
}

// A class handle is only given for a registered class, and classes stay for the bridge's life.
Result<NativeValue> DesktopNativeBridge::dispatchStatic(const std::string& className,
                                                        std::string_view method,
                                                        const NativeArgs& args) {
  return classes_.find(className)->second->callStatic(*this, method, args);
}

Result<NativeValue> DesktopNativeBridge::dispatchField(const std::string& className,
                                                       std::string_view field) {
  return classes_.find(className)->second->getStatic(*this, field);
}

}  // namespace zindelo
