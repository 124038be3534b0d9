/*
 * Multiplies a graphic's colour by its tint channel by channel, and calls UiRect::on when waking.
 */
#include "platform/ui/UiGraphic.h"

#include "platform/ui/UiRect.h"

namespace zindelo {

Color UiGraphic::drawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

void UiGraphic::wake() {
  UiRect::on(sceneObject());
}

}  // namespace zindelo
