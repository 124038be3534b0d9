/*
 * Moves a content rect inside its parent, the viewport, and keeps it in bounds. Drags and glides
 * both go through scrollBy, which drops the locked axes, moves the content and calls clamp; clamp
 * measures both boxes with extent and pushes the content back. drag derives the velocity, dragEnd
 * decides whether it survives the release, and tick uses it up frame by frame.
 */
#include "platform/ui/UiScrollView.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/EngineContext.h"

namespace zindelo {

ZINDELO_REGISTER(UiScrollView) {
  r.field("content", &UiScrollView::content_)
      .field("horizontal", &UiScrollView::horizontal_)
      .field("vertical", &UiScrollView::vertical_)
      .field("inertia", &UiScrollView::inertia_)
      .field("decelerationRate", &UiScrollView::decelerationRate_)
      .field("velocity", &UiScrollView::velocity_)
      .field("dragging", &UiScrollView::dragging_)
      .property("normalizedPosition", &UiScrollView::normalizedPosition,
                &UiScrollView::setNormalizedPosition);
}

namespace {
// A glide slower than this (viewport units per second) stops.
constexpr float kRestSpeed = 1;
// A release this long after the last movement does not glide.
constexpr double kHoldStill = 0.1;

UiRect* viewportOf(const UiRect& content) {
  SceneObject* parent = content.sceneObject().parent();
  return parent ? parent->getComponent<UiRect>() : nullptr;
}
}  // namespace

void UiScrollView::wake() {
  UiRect::on(sceneObject());
  // A content that came in through the registered field has not passed setContent, so its viewport
  // is made to clip here.
  setContent(content_.get());
}

void UiScrollView::setContent(UiRect* content) {
  content_ = content;
  if (UiRect* viewport = content ? viewportOf(*content) : nullptr) viewport->clipChildren = true;
}

// Fails without a content, a rect on its parent or a canvas above, and then leaves out untouched.
// Positions are read afresh on each call, so a call after setPosition sees the move.
bool UiScrollView::extent(Extent& out) const {
  UiRect* content = content_.get();
  UiRect* viewport = content ? viewportOf(*content) : nullptr;
  if (!viewport) return false;
  auto view = viewport->geometry();
  if (!view) return false;
  UiRect::Placement p = content->placeIn(view->min, view->max);
  // A turned content can have any of its corners outermost, so the box is taken over all four.
  glm::vec3 corners[4] = {
      p.toParent * glm::vec3(p.min, 1), p.toParent * glm::vec3(p.max.x, p.min.y, 1),
      p.toParent * glm::vec3(p.max, 1), p.toParent * glm::vec3(p.min.x, p.max.y, 1)};
  out.contentMin = out.contentMax = glm::vec2(corners[0]);
  for (auto& c : corners) {
    out.contentMin = glm::min(out.contentMin, glm::vec2(c));
    out.contentMax = glm::max(out.contentMax, glm::vec2(c));
  }
  out.viewMin = view->min;
  out.viewMax = view->max;
  return true;
}

bool UiScrollView::clamp() {
  Extent e;
  if (!extent(e)) return false;
  glm::vec2 offset{0};
  for (int axis = 0; axis < 2; ++axis) {
    float lo = e.contentMin[axis], hi = e.contentMax[axis];
    float viewLo = e.viewMin[axis], viewHi = e.viewMax[axis];
    // In a viewport from -200 to 200, a content from -100 to 200 is the shorter one and moves by
    // -100 to start at -200. A content 1000 wide starting at -150 has left a gap, and moves by -50
    // to close it.
    if (hi - lo <= viewHi - viewLo) {
      // Short content rests at the start: the left edge, or the top.
      offset[axis] = axis == 0 ? viewLo - lo : viewHi - hi;
    } else if (lo > viewLo) {
      offset[axis] = viewLo - lo;
    } else if (hi < viewHi) {
      offset[axis] = viewHi - hi;
    }
  }
  // Tiny offsets are rounding residue; acting on them would keep moving a resting content and stop
  // its glide.
  if (std::abs(offset.x) < 1e-4f && std::abs(offset.y) < 1e-4f) return false;
  content_->setPosition(content_->position() + offset);
  // Only the axis that was pushed back loses its speed; the other one glides on.
  if (std::abs(offset.x) >= 1e-4f) velocity_.x = 0;
  if (std::abs(offset.y) >= 1e-4f) velocity_.y = 0;
  return true;
}

void UiScrollView::scrollBy(glm::vec2 distance) {
  if (!content_) return;
  if (!horizontal_) distance.x = 0;
  if (!vertical_) distance.y = 0;
  content_->setPosition(content_->position() + distance);
  clamp();
}

float UiScrollView::normalizedPosition() const {
  Extent e;
  if (!extent(e)) return 0;
  int axis = horizontal_ ? 0 : 1;
  float range = (e.contentMax[axis] - e.contentMin[axis]) - (e.viewMax[axis] - e.viewMin[axis]);
  if (range <= 0) return 0;
  // Content moves left, or up, as the position grows, so the distance is taken at the left or the
  // top edge. A content 1000 wide in a viewport of 400 has a range of 600; with its left edge 150
  // beyond the viewport's, the position is 0.25.
  float travelled = axis == 0 ? e.viewMin.x - e.contentMin.x : e.contentMax.y - e.viewMax.y;
  return std::clamp(travelled / range, 0.0f, 1.0f);
}

void UiScrollView::setNormalizedPosition(float position) {
  Extent e;
  if (!content_ || !extent(e)) return;
  int axis = horizontal_ ? 0 : 1;
  float range = (e.contentMax[axis] - e.contentMin[axis]) - (e.viewMax[axis] - e.viewMin[axis]);
  if (range <= 0) return;
  float change = (std::clamp(position, 0.0f, 1.0f) - normalizedPosition()) * range;
  glm::vec2 move{0};
  // Going from 0.25 to 0.75 over a range of 600 is a change of 300, which horizontally means 300
  // to the left.
  move[axis] = axis == 0 ? -change : change;
  content_->setPosition(content_->position() + move);
  velocity_ = {0, 0};
  clamp();
}

void UiScrollView::dragBegin(const UiPointerEvent&) {
  dragging_ = true;
  velocity_ = {0, 0};
}

void UiScrollView::drag(const UiPointerEvent& event) {
  UiRect* content = content_.get();
  UiRect* viewport = content ? viewportOf(*content) : nullptr;
  auto view = viewport ? viewport->geometry() : std::nullopt;
  if (!view) return;
  auto from = view->localPoint(event.position - event.delta);
  auto to = view->localPoint(event.position);
  if (!from || !to) return;
  // Speed comes from where the content really went, after locked axes and clamping, so pulling
  // against an edge builds up none.
  glm::vec2 before = content->position();
  scrollBy(*to - *from);
  double now = context().time().time;
  double dt = context().time().deltaTime;
  // A frame with no time step keeps the earlier velocity, as there is nothing to divide by.
  if (dt > 0) velocity_ = (content->position() - before) / static_cast<float>(dt);
  lastDragTime_ = now;
}

void UiScrollView::dragEnd(const UiPointerEvent&) {
  dragging_ = false;
  // velocity_ still holds the last movement's speed when the pointer rests before release, so the
  // time since that movement decides: after 0.2 seconds of rest there is no glide.
  if (!inertia_ || context().time().time - lastDragTime_ > kHoldStill) velocity_ = {0, 0};
}

void UiScrollView::tick() {
  if (!content_) return;
  if (!dragging_ && glm::length(velocity_) > 0) {
    float dt = static_cast<float>(context().time().deltaTime);
    scrollBy(velocity_ * dt);
    // The frame time as exponent makes the slowing independent of the frame rate: at a rate of
    // 0.135, a speed of 1000 is about 367 after half a second and 135 after a whole one, however
    // many frames that took.
    velocity_ *= std::pow(std::clamp(decelerationRate_, 0.0f, 1.0f), dt);
    if (glm::length(velocity_) < kRestSpeed) velocity_ = {0, 0};
  }
  // Runs without a glide too, so a content or viewport that changed size is brought back into
  // bounds.
  clamp();
}

}  // namespace zindelo
