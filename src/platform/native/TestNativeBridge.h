#pragma once
// The tests' bridge: every class name is there (unless refused), and each
// call and field read is recorded in order (class, member, arguments) and
// answered as the test said: a value, a failure, a fresh object handle, and
// optionally a reply queued as the call returns. An unanswered member gives
// nothing, except the player's current activity, a fresh handle as on a
// device. A later reply is the test's own reply().

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/native/NativeBridge.h"

namespace zindelo {

struct NativeCall {
  std::string className;
  std::string member;
  NativeArgs args;
  bool fieldRead = false;
};

struct NativeAnswer {
  Result<NativeValue> result = NativeValue{};
  // Answers with a new object handle at each call instead of `result`.
  bool freshObject = false;
  std::optional<NativeReply> reply;
};

class TestNativeBridge : public NativeBridge {
 public:
  TestNativeBridge();

  // How every later call of `member` (a method or a field) of the class is answered.
  void answer(std::string_view className, std::string_view member, NativeAnswer answer);
  // findClass then fails for that name.
  void refuseClass(std::string_view className);

  const std::vector<NativeCall>& calls() const { return calls_; }

 protected:
  bool hasClass(std::string_view className) const override;
  Result<NativeValue> dispatchStatic(const std::string& className, std::string_view method,
                                     const NativeArgs& args) override;
  Result<NativeValue> dispatchField(const std::string& className, std::string_view field) override;

 private:
  Result<NativeValue> answerCall(NativeCall call);

  std::map<std::pair<std::string, std::string>, NativeAnswer> answers_;
  std::set<std::string, std::less<>> refused_;
  std::vector<NativeCall> calls_;
};

}  // namespace zindelo
