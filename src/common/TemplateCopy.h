#pragma once
// Puts a copy of a template under its own object when it starts, so a scene
// file can hold a ready-made piece of UI or scene (the share sheet panel,
// the gallery picker panel) without repeating it: the copy's references
// point into the copy, as with every instantiated template.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/Template.h"

namespace zindelo {

class TemplateCopy : public Component {
  ZINDELO_COMPONENT(TemplateCopy);

 protected:
  void start() override;

 private:
  std::shared_ptr<Template> original;
};

}  // namespace zindelo
