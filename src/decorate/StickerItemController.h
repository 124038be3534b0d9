#pragma once
// One sticker over the photo: a picture plane sized to its picture's aspect,
// and, while selected, a nine-sliced border with a close button and a
// rotate-scale handle at its corners. A selected sticker lies 0.5 nearer the
// viewer than the others, so it draws and is hit in front of them.

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class StickerManager;

class StickerItemController : public Component {
  ZINDELO_COMPONENT(StickerItemController);

 public:
  // Shows the picture "Sticker/" + name; false, with nothing changed, when there is none.
  bool initItemByMode(std::string stickerName);
  void setActive(bool value);
  void DeleteSelfObj();
  void setStickerManager(Ref<StickerManager> mgr) { m_stickermanager = mgr; }
  bool active() const { return isActive; }

 protected:
  void wake() override;
  // The close button's own test, whether or not the editor is on.
  void tick() override;

 private:
  void sizeBorderAndButtons(float depth);
  bool closeButtonPressed() const;

  Ref<StickerManager> m_stickermanager;
  bool isActive = false;
  glm::vec3 m_activePos{0};
  glm::vec3 m_unactivePos{0};
  Ref<SceneObject> m_borderObj;
  Ref<SceneObject> m_stickerObj;
  Ref<SceneObject> m_closeObj;
  Ref<SceneObject> m_RotateScaleObj;
  float _targetSizeX = 0.4f;
};

}  // namespace zindelo
