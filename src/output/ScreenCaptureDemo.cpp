/*
 * Turns two switches and four text fields into one of four capture calls on the bridge, then loads
 * each saved file onto an object. A click reads the switches first and parses the fields only when
 * the capture is not full screen. The saved path arrives later through SaveCompleted, which starts
 * the loading routine.
 */
#include "output/ScreenCaptureDemo.h"

#include <array>
#include <charconv>
#include <utility>

#include "output/PictureOnObject.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/native/ApplicationService.h"

namespace zindelo {

namespace {

// A whole number as a user types it: optional spaces around, an optional sign; nothing else.
std::optional<int> wholeNumber(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  // For " 12 " first is 1 and the last kept index is 2, so the length is 2 - 1 + 1 = 2 and "12"
  // remains.
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  // std::from_chars takes a minus but no plus, so the plus is dropped here: "+5" gives 5. "+-5"
  // keeps its plus and is refused, as is a lone "+".
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text, as in "12a" or "1.5"; the error check refuses text
  // without digits and numbers too large for int.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

ZINDELO_REGISTER(ScreenCaptureDemo) {
  using S = ScreenCaptureDemo;
  r.field("imagectr", &S::imagectr)
      .field("renderObj", &S::renderObj)
      .field("isIncludeUIToggle", &S::isIncludeUIToggle)
      .field("isFullToggle", &S::isFullToggle)
      .field("captureCamera", &S::captureCamera)
      .field("inputX", &S::inputX)
      .field("inputY", &S::inputY)
      .field("inputW", &S::inputW)
      .field("inputH", &S::inputH)
      .operation("SaveBtnClicked", &S::SaveBtnClicked)
      .operation("onSaveCompleted", &S::onSaveCompleted)
      .operation("LoadScene", &S::LoadScene)
      .operation("LoadImage", &S::LoadImage);
}

void ScreenCaptureDemo::start() {
  ImagePickAndSave::SaveCompleted.add(this, &ScreenCaptureDemo::onSaveCompleted);
}

void ScreenCaptureDemo::SaveBtnClicked() {
  Log::info("sss enter this Savbnt clicked 01");
  if (!imagectr) return;
  // An unset switch reads as off.
  const bool full = isFullToggle && isFullToggle->isOn();
  const bool withUi = isIncludeUIToggle && isIncludeUIToggle->isOn();
  // Full-screen captures never read the fields, so bad text in them blocks a capture only while
  // the full switch is off.
  if (withUi && full) {
    Log::info("sss enter this Savbnt clicked 04");
    imagectr->CaptureScreen();
  } else if (full) {
    imagectr->CaptureScreenWithNoUI(captureCamera);
  } else if (std::optional<Rect> rect = typedRect()) {
    if (withUi)
      imagectr->CaptureScreen(*rect);
    else
      imagectr->CaptureScreenWithNoUI(captureCamera, *rect);
  }
}

std::optional<Rect> ScreenCaptureDemo::typedRect() const {
  // The order matters: the values are used by index for the rectangle below, and the names go into
  // the error line.
  const std::array<std::pair<const char*, const Ref<UiInputField>*>, 4> fields{
      {{"inputX", &inputX}, {"inputY", &inputY}, {"inputW", &inputW}, {"inputH", &inputH}}};
  std::array<int, 4> values{};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto& [name, field] = fields[i];
    // An unset field reads as empty text, which wholeNumber refuses, so it ends in the same error
    // as a blank one.
    const std::string text = *field ? (*field)->text() : std::string();
    std::optional<int> value = wholeNumber(text);
    if (!value) {
      Log::error(std::string("ScreenCaptureDemo: the capture rect's ") + name +
                 " is not a whole number: '" + text + "'; nothing captured");
      // Stops at the first bad field, so one click logs one error even when several are wrong.
      return std::nullopt;
    }
    values[i] = *value;
  }
  return Rect{static_cast<float>(values[0]), static_cast<float>(values[1]),
              static_cast<float>(values[2]), static_cast<float>(values[3])};
}

void ScreenCaptureDemo::onSaveCompleted(std::string path) {
  startRoutine(LoadImage(std::move(path), renderObj));
}

void ScreenCaptureDemo::LoadScene(std::string sceneName) {
  if (auto* application = context().service<ApplicationService>())
    application->loadScene(sceneName);
}

Routine ScreenCaptureDemo::LoadImage(std::string path, Ref<SceneObject> obj) {
  return PictureOnObject::LoadImage(std::move(path), std::move(obj));
}

}  // namespace zindelo
