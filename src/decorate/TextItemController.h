#pragma once
// One line of 3D text on the photo: switches between the selected look
// (frame and buttons shown, at its recorded depth) and the unselected one
// (hidden, 0.5 further from the camera), counts the selections since it was
// last deselected so that a second tap starts typing, keeps the close button
// and the rotate-scale handle on the frame's corners, and takes the colour,
// transparency and font the text editor picks. Typing and fitting the frame
// are the TextMeshInput's on the same object.

#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/text/Font.h"
#include "platform/text/TextMesh.h"

namespace zindelo {

class TextManager;
class TextMeshInput;

class TextItemController : public Component {
  ZINDELO_COMPONENT(TextItemController);

 public:
  // Right after creation: buttons on the template frame's corners, counted as selected once.
  void initItem();
  void setActive(bool value);
  // Starts typing once the item was selected more than once since its last deselection.
  void setInputActive();
  void UpdateSubBtnPos();
  void setTextManager(Ref<TextManager> mgr) { m_textmanager = mgr; }
  // Each keeps the other's part of the colour.
  void setTextColor(Color clr);
  void setTextAlpha(float value);
  void setTextText(std::shared_ptr<Font> font);
  // Without an owner nothing happens: the item cannot be forgotten, so it stays.
  void DeleteSelfObj();

  bool selected() const { return isActive; }
  int clickedCount() const { return m_ClickedCount; }

 protected:
  void start() override;

 private:
  TextMeshInput* input() const;

  Ref<TextManager> m_textmanager;
  bool isActive = false;
  glm::vec3 m_activePos{0};
  glm::vec3 m_unactivePos{0};
  Ref<SceneObject> e_BackgroundObj;
  Ref<SceneObject> m_closeObj;
  Ref<SceneObject> m_RotateScaleObj;
  Ref<TextMesh> e_TargetTextObj;
  int m_ClickedCount = 0;
};

}  // namespace zindelo
