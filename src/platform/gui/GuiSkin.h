#pragma once
// The look of the immediate-mode GUI: the font by name (looked up as the
// text module looks fonts up, "Arial.ttf" being the built-in one), its size
// in pixels, the colour of text and caret, and the colour filled behind text
// fields. A skin made in code, or loaded as an asset from
// assets/skins/NAME.json:
//
//   { "font": "Arial.ttf", "fontSize": 32, "textColor": [1, 1, 1], "backgroundColor": [0, 0, 0,
//   0.5] }
//
// Every key may be left out; unknown keys are an error.

#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"

namespace zindelo {

class GuiSkin : public Asset {
 public:
  static constexpr float kDefaultFontSize = 24;

  explicit GuiSkin(std::string name = {}) : Asset(std::move(name)) {}

  // What a frame starts with until a skin is set.
  static std::shared_ptr<const GuiSkin> standard();

  std::string font = "Arial.ttf";
  float fontSize = kDefaultFontSize;
  Color textColor{1, 1, 1, 1};
  Color backgroundColor{0.12f, 0.12f, 0.12f, 1};

  nlohmann::ordered_json describe() const override;
};

}  // namespace zindelo
