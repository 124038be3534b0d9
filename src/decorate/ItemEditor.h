#pragma once
// The gesture scheme the decoration editors share (stickers, text): while
// switched on, a press ray-cast from the main camera selects an item, deletes
// it through its close button or grabs its rotate-scale handle; a drag of
// exactly one moving touch then moves the item, or turns and scales it about
// its centre; a release lets go. What an item is (its tags, how it shows as
// selected, how it deletes itself) and the editor's extra work are hooks.

#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace zindelo {

class Camera;
class Input;

class ItemEditor : public Component {
 public:
  bool isNeedApply() const { return m_isNeedApply; }
  // A new visit starts with nothing pending; the selection hides but stays selected.
  void setWork(bool value);
  void sharePanelWork(bool value);

  // The hit-volume tags of an item's body, its close button and its handle.
  struct ItemTags {
    const char* item;
    const char* closeButton;
    const char* rotateScaleHandle;
  };

 protected:
  void tick() override;

  virtual ItemTags itemTags() const = 0;
  // The item's own selected (true) or unselected look.
  virtual void showSelected(SceneObject& item, bool selected) = 0;
  // The item's own deletion: it leaves the list and is destroyed.
  virtual void deleteItem(SceneObject& item) = 0;
  // Keyboard shortcuts, checked first every frame while switched on.
  virtual void checkShortcuts(const Input&) {}
  // A press on an item has made it the selection; it is not yet shown as selected.
  virtual void itemPressed() {}
  // A press on the handle has armed turning and scaling.
  virtual void rotateScaleHandlePressed() {}
  // The pointer went up; the gesture flags are still set.
  virtual void releasing() {}

  void deselect();

  // The editors' item lists, kept alike: an absent item is ignored; forgetting
  // the last one leaves nothing to apply; clearing destroys every item.
  template <class Item>
  static void addItem(std::vector<Ref<Item>>& items, const Ref<Item>& item) {
    if (item) items.push_back(item);
  }
  template <class Item>
  void removeItem(std::vector<Ref<Item>>& items, const Ref<Item>& item) {
    if (!item) return;
    std::erase(items, item);
    if (items.empty()) m_isNeedApply = false;
  }
  template <class Item>
  void destroyAll(std::vector<Ref<Item>>& items) {
    for (auto& each : items)
      if (each) destroy(each->sceneObject());
    items.clear();
  }

  Ref<SceneObject> m_SelectedItemObj;
  bool isPressed = false;
  bool m_isNeedApply = false;
  glm::vec3 ScreenSpace{0};
  glm::vec3 positionOffset{0};
  bool isMoveItem = false;
  bool isRotatePressed = false;
  glm::quat orgRotation{1, 0, 0, 0};
  float rotateOffset = 0;
  glm::vec3 orgScale{1};
  bool isScalePressed = false;
  float distanceOffset = 0;
  bool isWork = false;

 private:
  void press(const Camera& camera, glm::vec2 pointer);
  void pressOnItem(const Camera& camera, SceneObject& item, glm::vec2 pointer);
  void pressOnRotateScaleHandle(const Camera& camera, glm::vec2 pointer);
  void drag(const Camera& camera, glm::vec2 pointer);
  void release();
};

}  // namespace zindelo
