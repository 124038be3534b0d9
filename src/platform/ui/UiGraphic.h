#pragma once
// What a UI element shows: an image or a label. It has a colour (its alpha
// can be tweened: TweenRunner::alpha works on any graphic), and it is what
// the event system's hit test finds: a graphic that is a raycast target,
// active and enabled, takes the points inside its rectangle. A graphic's
// own alpha does not matter to the hit test, so a clear image is a hit area.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class SpriteBatch;
struct UiNode;

class UiGraphic : public Component {
 public:
  const Color& color() const { return color_; }
  void setColor(const Color& color) { color_ = color; }
  float alpha() const { return color_.a; }
  void setAlpha(float alpha) { color_.a = alpha; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool target) { raycastTarget_ = target; }

  // A multiplier that controls lay over the colour (a pressed button darkens its image).
  const Color& tint() const { return tint_; }
  void setTint(const Color& tint) { tint_ = tint; }
  Color drawColor() const;

  // Before any graphic of the frame draws (a label rasterises its glyphs here,
  // so the font atlas holds still while quads are queued).
  virtual void prepare(const UiNode&) {}
  virtual void draw(SpriteBatch& batch, const UiNode& node) = 0;

 protected:
  explicit UiGraphic(Color color) : color_(color) {}
  void wake() override;

  template <class C>
  static void describeGraphic(Registration<C>& r) {
    r.field("color", static_cast<Color C::*>(&UiGraphic::color_))
        .field("raycastTarget", static_cast<bool C::*>(&UiGraphic::raycastTarget_))
        .field("tint", static_cast<Color C::*>(&UiGraphic::tint_));
  }

 private:
  Color color_;
  bool raycastTarget_ = true;
  Color tint_;
};

}  // namespace zindelo
