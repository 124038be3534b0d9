#pragma once
// Typing into one text item, and keeping the item's frame fitted to its
// text. On phones the on-screen keyboard supplies the text; elsewhere a
// focused single-line GUI field does, drawn invisibly at the top-left
// ("hiddenTextField"), since the text shows on the item itself. After every
// change the text is measured by the scene's one off-screen measurer
// ("StaticMeshText", unrotated and unscaled, so its bounds are in the item's
// own units whatever the item's turn and scale) and the item's hit volume and
// background follow its width; their height stays that of the text at start.
// An emptied text shows a placeholder once typing stops.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/input/KeyboardHandle.h"
#include "platform/text/Font.h"
#include "platform/text/TextMesh.h"

namespace zindelo {

class TextMeshInput : public Component {
  ZINDELO_COMPONENT(TextMeshInput);

 public:
  static constexpr const char* kMeasurerName = "StaticMeshText";
  static constexpr const char* kPlaceholder = "Click And Edit Text";
  static constexpr const char* kFieldName = "hiddenTextField";
  static constexpr int kFieldLimit = 25;

  bool isStartWork() const { return m_isStartWork; }
  // Android and iPhone; without a platform service, a desktop.
  bool isMobileRuntime() const;
  bool editing() const { return inEditMode; }

  // Opens the keyboard on the item's text; nothing while an edit is started.
  void StartWork();
  // Ends the edit; an emptied text gets the placeholder.
  void StopWork();
  void updateTextInfo();
  void setFont(std::shared_ptr<Font> font);
  void fitCollider();
  void checkChars();

 protected:
  void start() override;
  void gui() override;
  // A deleted item takes its keyboard down with it: nothing is left to type into.
  void destroyed() override;

 private:
  void findOrCreateMeasurer();
  void typeFromKeyboard();
  void typeIntoHiddenField();
  void showText(const std::string& text);

  bool inEditMode = false;
  Ref<TextMesh> textComponent;
  Ref<SceneObject> backgroundObj;
  std::string guiString;
  std::shared_ptr<KeyboardHandle> keyboard;
  bool m_isStartWork = false;
  Ref<TextMesh> m_StaticMesh;
  float orgHeight = 0;
};

}  // namespace zindelo
