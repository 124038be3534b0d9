/*
 * Opens and closes one panel through the SideWindow slides, with the mask raised first. The mask
 * and the panel are optional and checked separately, so Show still raises the mask when no panel
 * is set.
 */
#include "flow/ShareUIController.h"

#include "output/MaskUIController.h"
#include "output/SideWindow.h"
#include "platform/ui/UiInputField.h"

namespace zindelo {

ZINDELO_REGISTER(ShareUIController) {
  r.field("m_contentObj", &ShareUIController::m_contentObj)
      .field("maskcontroller", &ShareUIController::maskcontroller)
      .operation("Show", &ShareUIController::Show)
      .operation("Hide", &ShareUIController::Hide)
      .operation("ShowMask", &ShareUIController::ShowMask);
}

void ShareUIController::Show() {
  if (maskcontroller) maskcontroller->Show();
  if (!m_contentObj) return;
  // The text is emptied before the slide, so the panel does not come in with the last entry. A
  // missing child or input component only skips this step.
  if (SceneObject* field = m_contentObj->findChild("InputField")) {
    if (auto* input = field->getComponent<UiInputField>()) input->setText("");
  }
  SideWindow::slideIn(*this, m_contentObj->transform());
}

void ShareUIController::Hide() {
  if (m_contentObj) SideWindow::slideOut(*this, m_contentObj->transform());
}

}  // namespace zindelo
