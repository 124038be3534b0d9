/*
 * Answers static calls and field reads from a table keyed by class and member, which answer()
 * fills. Both dispatch functions pack their arguments into a NativeCall for answerCall(), which
 * records it and then looks it up. Methods and fields share the key, so one answer serves both,
 * and only the recorded fieldRead tells them apart.
 */
#include "platform/native/TestNativeBridge.h"

#include "platform/native/NativeClassNames.h"

namespace zindelo {

TestNativeBridge::TestNativeBridge() {
  answer(native::kPlayerClass, native::kCurrentActivity,
         {.result = NativeValue{}, .freshObject = true, .reply = std::nullopt});
}

void TestNativeBridge::answer(std::string_view className, std::string_view member,
                              NativeAnswer answer) {
  // A second answer for the same member replaces the first.
  answers_.insert_or_assign({std::string(className), std::string(member)}, std::move(answer));
}

void TestNativeBridge::refuseClass(std::string_view className) {
  refused_.emplace(className);
}

bool TestNativeBridge::hasClass(std::string_view className) const {
  return !refused_.contains(className);
}

Result<NativeValue> TestNativeBridge::dispatchStatic(const std::string& className,
                                                     std::string_view method,
                                                     const NativeArgs& args) {
  return answerCall({className, std::string(method), args, false});
}

Result<NativeValue> TestNativeBridge::dispatchField(const std::string& className,
                                                    std::string_view field) {
  return answerCall({className, std::string(field), {}, true});
}

Result<NativeValue> TestNativeBridge::answerCall(NativeCall call) {
  calls_.push_back(call);
  auto found = answers_.find({call.className, call.member});
  // Already recorded by now, so a call without an answer still shows in calls().
  if (found == answers_.end()) return NativeValue{};
  const NativeAnswer& answer = found->second;
  if (answer.reply) reply(*answer.reply);
  // Wins over `result`, which is then ignored.
  if (answer.freshObject) return NativeValue{openObject(call.className + "." + call.member)};
  return answer.result;
}

}  // namespace zindelo
