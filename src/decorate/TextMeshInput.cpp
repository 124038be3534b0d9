#include "decorate/TextMeshInput.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "decorate/TextItemController.h"
#include "meshsprite/MeshSprite.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/input/KeyboardHandleValue.h"
#include "platform/native/ApplicationService.h"
#include "platform/physics/BoxHitVolume.h"
#include "platform/render/MeshRenderer.h"

namespace zindelo {

namespace {

// Far outside every view: the measurer is never seen.
constexpr glm::vec3 kMeasurerPosition{-10000, 0, 0};
// The field's place in GUI pixels (top-left origin); it draws nothing there.
constexpr GuiRect kFieldRect{0, 10, 200, 25};
// Room around the text: the fixed height over the start text's, the hit
// volume and the frame over the measured size.
constexpr float kHeightRoom = 1.2f;
constexpr float kHitVolumeRoom = 1.2f;
constexpr float kFrameWidthRoom = 1.2f;
constexpr float kFrameHeightRoom = 1.5f;
// Narrower texts are fitted as this wide, so an empty one can still be tapped.
constexpr float kMinimumWidth = 1;

glm::vec3 renderedSize(const TextMesh& text) {
  const MeshRenderer* renderer = text.getComponent<MeshRenderer>();
  return renderer ? renderer->bounds().size() : glm::vec3(0);
}

}  // namespace

ZINDELO_REGISTER(TextMeshInput) {
  r.field("inEditMode", &TextMeshInput::inEditMode)
      .field("textComponent", &TextMeshInput::textComponent)
      .field("backgroundObj", &TextMeshInput::backgroundObj)
      .field("guiString", &TextMeshInput::guiString)
      .field("keyboard", &TextMeshInput::keyboard)
      .field("m_isStartWork", &TextMeshInput::m_isStartWork)
      .field("m_StaticMesh", &TextMeshInput::m_StaticMesh)
      .field("orgHeight", &TextMeshInput::orgHeight)
      .property("isStartWork", &TextMeshInput::isStartWork)
      .property("isMobileRuntime", &TextMeshInput::isMobileRuntime)
      .operation("StartWork", &TextMeshInput::StartWork)
      .operation("StopWork", &TextMeshInput::StopWork)
      .operation("updateTextInfo", &TextMeshInput::updateTextInfo)
      .operation("setFont", &TextMeshInput::setFont)
      .operation("fitCollider", &TextMeshInput::fitCollider)
      .operation("checkChars", &TextMeshInput::checkChars);
}

bool TextMeshInput::isMobileRuntime() const {
  const ApplicationService* application = context().service<ApplicationService>();
  return application && application->isMobile();
}

void TextMeshInput::start() {
  if (!textComponent) return;
  guiString = textComponent->text();
  orgHeight = renderedSize(*textComponent).y * kHeightRoom;
  checkChars();
  fitCollider();
  findOrCreateMeasurer();
}

void TextMeshInput::findOrCreateMeasurer() {
  SceneObject* found = scene()->find(kMeasurerName);
  TextMesh* measurer = found ? found->getComponent<TextMesh>() : nullptr;
  if (measurer) {
    measurer->setFont(textComponent->font());
  } else {
    // Unparented, unrotated and unscaled, so its bounds are in the items' own units.
    SceneObject& created = scene()->createObject(kMeasurerName);
    created.addComponent<MeshRenderer>();
    measurer = created.addComponent<TextMesh>();
    measurer->setFont(nullptr);  // the built-in "Arial.ttf"
  }
  measurer->setCharacterSize(textComponent->characterSize());
  measurer->setFontSize(textComponent->fontSize());
  measurer->setAlignment(textComponent->alignment());
  measurer->setAnchor(textComponent->anchor());
  measurer->transform().setPosition(kMeasurerPosition);
  measurer->setText(textComponent->text());
  m_StaticMesh = measurer;
}

void TextMeshInput::StartWork() {
  if (m_isStartWork || !textComponent) return;
  m_isStartWork = true;
  inEditMode = true;
  // On every platform: the window takes text input while a keyboard shows.
  // Default options: autocorrection, one line, not secure, no placeholder, no limit.
  if (Input* input = context().service<Input>())
    keyboard = input->keyboard().open(textComponent->text(), ScreenKeyboardOptions{});
  if (m_StaticMesh) m_StaticMesh->setText(textComponent->text());
}

void TextMeshInput::StopWork() {
  m_isStartWork = false;
  if (!keyboard) return;
  inEditMode = false;
  keyboard->close();
  keyboard.reset();
  if (!textComponent) return;
  // The measurer keeps the empty text: the frame stays as narrow as that until the next refit.
  if (textComponent->text().empty()) textComponent->setText(kPlaceholder);
  fitCollider();
}

void TextMeshInput::destroyed() {
  if (keyboard) keyboard->close();
}

void TextMeshInput::gui() {
  if (!inEditMode || !textComponent) return;
  if (isMobileRuntime()) {
    typeFromKeyboard();
  } else {
    typeIntoHiddenField();
  }
}

void TextMeshInput::typeFromKeyboard() {
  if (!keyboard) return;
  // The handle's text already has this frame's backspaces applied by the keyboard, so the "\b"
  // in the frame's typed text is not applied again (a backspace on empty text changes nothing).
  showText(keyboard->text());
  if (!keyboard->done()) {
    fitCollider();
    return;
  }
  // Confirmed: the edit stays started, so tapping the still-selected item does not reopen it.
  inEditMode = false;
  keyboard->close();
  keyboard.reset();
}

void TextMeshInput::typeIntoHiddenField() {
  Gui::setNextControlName(kFieldName);
  Gui::focusControl(kFieldName);
  guiString = Gui::hiddenTextField(kFieldRect, guiString, kFieldLimit);
  showText(guiString);
  fitCollider();
}

void TextMeshInput::showText(const std::string& text) {
  textComponent->setText(text);
  if (m_StaticMesh) m_StaticMesh->setText(text);
}

void TextMeshInput::updateTextInfo() {
  if (!textComponent) return;
  if (m_StaticMesh) {
    m_StaticMesh->setText(textComponent->text());
    m_StaticMesh->setCharacterSize(textComponent->characterSize());
    m_StaticMesh->setFont(textComponent->font());
    m_StaticMesh->setFontSize(textComponent->fontSize());
  }
  fitCollider();
}

void TextMeshInput::setFont(std::shared_ptr<Font> font) {
  for (const Ref<TextMesh>& text : {m_StaticMesh, textComponent}) {
    if (!text) continue;
    text->setFont(font);
    if (auto* renderer = text->getComponent<MeshRenderer>())
      renderer->setSharedMaterial(text->usedFont() ? text->usedFont()->material() : nullptr);
  }
  fitCollider();
}

void TextMeshInput::fitCollider() {
  if (!textComponent) return;
  glm::vec3 size;
  if (m_StaticMesh) {
    glm::vec3 measured = renderedSize(*m_StaticMesh);
    size = {measured.x, orgHeight, measured.z};
  } else {
    glm::vec3 own = renderedSize(*textComponent);
    size = {std::max(own.x, own.y), orgHeight, 0};
  }
  size.x = std::max(size.x, kMinimumWidth);
  if (auto* volume = getComponent<BoxHitVolume>()) volume->size = size * kHitVolumeRoom;
  if (MeshSprite* frame = backgroundObj ? backgroundObj->getComponent<MeshSprite>() : nullptr) {
    frame->Width(size.x * kFrameWidthRoom);
    frame->Height(size.y * kFrameHeightRoom);
  }
  if (auto* item = getComponent<TextItemController>()) item->UpdateSubBtnPos();
}

void TextMeshInput::checkChars() {
  if (!textComponent || !textComponent->text().empty()) return;
  textComponent->setText("");
  fitCollider();
}

}  // namespace zindelo
