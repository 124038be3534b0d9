#pragma once
// The layout both decoration items share: the unselected one lies further
// from the camera than the selected one, and the close button and the
// rotate-scale handle sit on the frame's top-left and bottom-right corners,
// a little nearer the camera than the frame, so they draw and hit first.

namespace zindelo {

class SceneObject;
class Transform;

namespace itemparts {

inline constexpr float kUnselectedDepth = 0.5f;
inline constexpr float kButtonLift = 0.1f;

void setLocalZ(Transform& transform, float z);
// Either button may be missing.
void placeCornerButtons(SceneObject* closeButton, SceneObject* handle, float width, float height);

}  // namespace itemparts
}  // namespace zindelo
