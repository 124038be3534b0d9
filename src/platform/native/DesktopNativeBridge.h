#pragma once
// The bridge on the desktop: the native classes are ours, registered under
// their names when the app starts (the player class, the gallery plug-in).

#include <map>
#include <memory>
#include <string>

#include "platform/native/NativeBridge.h"
#include "platform/native/NativeClass.h"

namespace zindelo {

class DesktopNativeBridge : public NativeBridge {
 public:
  // A second class of the same name replaces the first.
  void registerClass(std::string_view name, std::unique_ptr<NativeClass> nativeClass);

 protected:
  bool hasClass(std::string_view className) const override;
  Result<NativeValue> dispatchStatic(const std::string& className, std::string_view method,
                                     const NativeArgs& args) override;
  Result<NativeValue> dispatchField(const std::string& className, std::string_view field) override;

 private:
  std::map<std::string, std::unique_ptr<NativeClass>, std::less<>> classes_;
};

}  // namespace zindelo
