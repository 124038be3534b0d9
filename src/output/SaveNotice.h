#pragma once
// A short note on the object's UI label after each gallery save: "Saved to "
// and the album's place (its folder and the one above it), or what failed
// (ImagePickAndSave::SaveFailed's text, or PhotoController::ShareFailed's for
// a share), faded in, held and faded out; it
// takes no input, and nothing waits for it.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class SaveNotice : public Component {
  ZINDELO_COMPONENT(SaveNotice);

 public:
  void Saved(std::string path);
  void NotSaved(std::string text);

 protected:
  void enable() override;
  void disable() override;

 private:
  void show(const std::string& text);
  Routine showNote();

  float fadeSeconds = 0.25f;
  float holdSeconds = 1.6f;
};

}  // namespace zindelo
