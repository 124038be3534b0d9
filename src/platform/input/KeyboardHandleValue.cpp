/*
 * Defines how a keyboard handle is dumped, loaded and copied as a field; only the dump carries its
 * state, while loading and copying both leave null.
 */
#include "platform/input/KeyboardHandleValue.h"

namespace zindelo {

Json ValueTraits<std::shared_ptr<KeyboardHandle>>::write(const std::shared_ptr<KeyboardHandle>& v) {
  if (!v) return nullptr;
  // This object is for reading by people or tools: read accepts null alone, so a dump taken with a
  // handle set can't be loaded back into the field.
  return Json{{"text", v->text()}, {"done", v->done()}, {"open", v->isOpen()}};
}

void ValueTraits<std::shared_ptr<KeyboardHandle>>::read(const Json& j,
                                                        std::shared_ptr<KeyboardHandle>& out,
                                                        const ReadContext&) {
  if (!j.is_null())
    throw ValueError("expected null (a keyboard is opened, not loaded), got " + describeJson(j));
  out = nullptr;
}

void ValueTraits<std::shared_ptr<KeyboardHandle>>::copy(const std::shared_ptr<KeyboardHandle>&,
                                                        std::shared_ptr<KeyboardHandle>& to,
                                                        const CopyContext&) {
  to = nullptr;
}

}  // namespace zindelo
