#include "common/TemplateCopy.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace zindelo {

ZINDELO_REGISTER(TemplateCopy) {
  r.field("original", &TemplateCopy::original);
}

// On start, not on wake: the scene is then live and done waking its own objects.
void TemplateCopy::start() {
  if (!original) {
    Log::error("TemplateCopy on " + sceneObject().path() + ": it has no template to copy");
    return;
  }
  scene()->instantiate(original->root(), &sceneObject());
}

}  // namespace zindelo
