/*
 * Shows a list of choices as a grid of tiles on a card and reports the pick, or the cancelling,
 * through callbacks. show() stores the callbacks, has fit() size content, viewport and card, then
 * makes a tile per choice from the template; a tile's click calls Choose with its index. Choosing
 * and cancelling both go through hide(), which destroys the tiles and drops both callbacks, so one
 * showing reports at most once.
 */
#include "output/ChoiceSheet.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Utf8.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiRect.h"

namespace zindelo {

ZINDELO_REGISTER(ChoiceSheet) {
  r.field("sheet", &ChoiceSheet::sheet)
      .field("card", &ChoiceSheet::card)
      .field("content", &ChoiceSheet::content)
      .field("emptyNote", &ChoiceSheet::emptyNote)
      .field("maxGridHeight", &ChoiceSheet::maxGridHeight)
      .field("emptyGridHeight", &ChoiceSheet::emptyGridHeight)
      .field("tileTemplate", &ChoiceSheet::tileTemplate)
      .field("columns", &ChoiceSheet::columns)
      .field("tileSize", &ChoiceSheet::tileSize)
      .field("spacing", &ChoiceSheet::spacing)
      .operation("Choose", &ChoiceSheet::Choose)
      .operation("Cancel", &ChoiceSheet::Cancel);
}

namespace {

UiRect* viewportOf(const UiRect& content) {
  SceneObject* parent = content.sceneObject().parent();
  return parent ? parent->getComponent<UiRect>() : nullptr;
}

// Labels do not wrap: a caption too wide for its label breaks at a space onto a second line, and
// what still does not fit is cut short with an ellipsis. Measured in the label's own font.
class Caption {
 public:
  Caption(UiLabel& label, float width) : label_(label), width_(width) {}

  std::string fit(const std::string& name) {
    if (fits(name)) return name;
    // Tries breaks from the last space backwards, so the first line is the longest that fits: "Red
    // brick wall" is tried as "Red brick", then as "Red". Stopping at position 0 rules out an
    // empty first line and keeps space - 1 from wrapping round and restarting the search at the
    // end.
    for (std::size_t space = name.rfind(' '); space != std::string::npos && space > 0;
         space = name.rfind(' ', space - 1)) {
      if (fits(name.substr(0, space))) {
        return name.substr(0, space) + "\n" + cutShort(name.substr(space + 1));
      }
    }
    return cutShort(name);
  }

 private:
  bool fits(const std::string& line) {
    // Measuring overwrites the label's text, so the caller has to set the final caption after
    // fit() returns.
    label_.setText(line);
    return label_.layout({0, 0}, {width_, width_}, 1).size().x <= width_;
  }
  std::string cutShort(std::string line) {
    if (fits(line)) return line;
    // Takes whole characters off until the rest fits together with the ellipsis. Where not even
    // the ellipsis alone fits, the result is empty.
    while (!line.empty()) {
      Utf8::dropLastCharacter(line);
      if (fits(line + kEllipsis)) return line + kEllipsis;
    }
    return line;
  }

  static constexpr const char* kEllipsis = "\u2026";
  UiLabel& label_;
  float width_;
};

}  // namespace

void ChoiceSheet::wake() {
  if (sheet) sheet->setActive(false);
  UiRect* viewport = content ? viewportOf(*content) : nullptr;
  // The height the card needs beyond its viewport, taken from the authored sizes before fit()
  // changes them: a card of 600 with a viewport of 400 gives 200, which fit() adds to each new
  // viewport height.
  if (card && viewport) chrome_ = card->size.y - viewport->size.y;
}

void ChoiceSheet::show(const std::vector<Choice>& choices, Chosen chosen,
                       std::function<void()> cancelled) {
  // Showing again while a sheet is open replaces it; the earlier callbacks are dropped without
  // being called.
  removeTiles();
  chosen_ = std::move(chosen);
  cancelled_ = std::move(cancelled);
  if (sheet) sheet->setActive(true);
  if (!content || !tileTemplate) {
    Log::error("ChoiceSheet: it needs its content and its tile template to show choices");
    return;
  }
  // Fewer choices than a row holds make a narrower row, centred.
  const int across = std::clamp(static_cast<int>(choices.size()), 1, std::max(columns, 1));
  // Has to run before the tiles are made, as it sets the rowStart_ they are placed from. across is
  // at least 1 even with no choices, so the divisions by it hold.
  fit(choices.size(), across);
  for (std::size_t i = 0; i < choices.size(); ++i) {
    tiles_.emplace_back(makeTile(choices[i], i, across));
  }
}

void ChoiceSheet::fit(std::size_t count, int across) {
  // Rounds up: 7 choices at 3 across give (7 + 2) / 3 = 3 rows, and no choices give 0.
  const auto rows = static_cast<float>((count + across - 1) / across);
  const glm::vec2 step = tileSize + glm::vec2(spacing);
  UiRect* viewport = viewportOf(*content);
  // As wide as the viewport, which scrolls a narrower content to its left edge; the rows centred.
  const float rowWidth = across * step.x - spacing;
  content->size = {viewport ? std::max(viewport->size.x, rowWidth) : rowWidth,
                   std::max(rows * step.y - spacing, 0.0f)};
  // Two tiles of width 100 with spacing 20 make a row of 220; in a viewport of 500 it starts at
  // 140.
  rowStart_ = (content->size.x - rowWidth) / 2;
  content->setPosition({0, 0});
  if (emptyNote) emptyNote->setActive(count == 0);
  if (!viewport) return;
  // The viewport grows with its content up to maxGridHeight; taller content is left to scroll.
  viewport->size.y = count == 0 ? emptyGridHeight : std::min(content->size.y, maxGridHeight);
  if (card) card->size.y = chrome_ + viewport->size.y;
}

SceneObject* ChoiceSheet::makeTile(const Choice& choice, std::size_t index, int across) {
  SceneObject& tile = scene()->instantiate(tileTemplate->root(), &content->sceneObject());
  tile.setName("Tile " + std::to_string(index));
  const glm::vec2 step = tileSize + glm::vec2(spacing);
  // Fills row by row: at 3 across, index 4 lands in column 1, row 1.
  const auto column = static_cast<float>(index % across);
  const auto row = static_cast<float>(index / across);
  UiRect& rect = UiRect::on(tile);
  rect.size = tileSize;
  // Anchored and pivoted at the content's top left corner, with y pointing up, hence the negative
  // row offset below.
  rect.anchorMin = rect.anchorMax = {0, 1};
  rect.pivot = {0, 1};
  rect.setPosition({rowStart_ + column * step.x, -row * step.y});
  if (SceneObject* glyph = tile.findChild("Glyph"); glyph && !choice.glyph.empty()) {
    if (auto* label = glyph->getComponent<UiLabel>()) label->setText(choice.glyph);
  }
  showPicture(tile, choice.picture);
  SceneObject* name = tile.findChild("Label");
  if (auto* label = name ? name->getComponent<UiLabel>() : nullptr) {
    label->setText(Caption(*label, UiRect::on(*name).size.x).fit(choice.label));
  }
  if (auto* button = tile.getComponent<UiButton>()) {
    button->clickEvent().add(this, [this, index] { Choose(static_cast<int>(index)); });
  }
  return &tile;
}

void ChoiceSheet::setPicture(std::size_t index, std::shared_ptr<Texture> picture) {
  // Once the sheet is hidden there are no tiles, so a picture that arrives late is ignored.
  if (index < tiles_.size() && tiles_[index]) showPicture(*tiles_[index], std::move(picture));
}

void ChoiceSheet::showPicture(SceneObject& tile, std::shared_ptr<Texture> picture) {
  // Glyph and picture exclude each other: a null picture brings the glyph back.
  if (SceneObject* glyph = tile.findChild("Glyph")) glyph->setActive(picture == nullptr);
  SceneObject* shown = tile.findChild("Picture");
  if (auto* image = shown ? shown->getComponent<UiImage>() : nullptr) {
    // Tested before the move below, which may leave picture empty.
    shown->setActive(picture != nullptr);
    image->setTexture(std::move(picture));
  }
}

bool ChoiceSheet::shown() const {
  return sheet && sheet->activeSelf();
}

void ChoiceSheet::hide() {
  removeTiles();
  chosen_ = nullptr;
  cancelled_ = nullptr;
  if (sheet) sheet->setActive(false);
}

void ChoiceSheet::Choose(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= tiles_.size()) return;
  // Taken out first because hide() clears it, and called last so that the callback may open the
  // sheet again without hide() closing it.
  Chosen chosen = std::move(chosen_);
  hide();
  if (chosen) chosen(static_cast<std::size_t>(index));
}

void ChoiceSheet::Cancel() {
  std::function<void()> cancelled = std::move(cancelled_);
  hide();
  if (cancelled) cancelled();
}

void ChoiceSheet::removeTiles() {
  for (auto& tile : tiles_) {
    if (tile) destroy(*tile);
  }
  tiles_.clear();
}

}  // namespace zindelo
