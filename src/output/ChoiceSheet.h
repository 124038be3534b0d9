#pragma once
// A sheet of choices over the rest of the screen: its title and Cancel come
// from the scene; show() lays one tile per choice (a copy of tileTemplate: a
// button with a Picture image, a Glyph label and a Label) in rows of at most
// `columns`, centred, under `content`. The content's parent, the viewport,
// grows with the rows up to maxGridHeight and scrolls beyond; the card
// around it grows with it, its title and Cancel anchored to its edges.
// Without choices `emptyNote` shows instead. A tap on a tile hides the sheet
// and tells `chosen` which it was; Cancel hides it and tells `cancelled`.
// The share sheet panel and the gallery picker panel are both one.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Template.h"
#include "platform/render/Texture.h"

namespace zindelo {

class UiRect;

struct Choice {
  std::string label;
  std::shared_ptr<Texture> picture;  // shown when there is one
  std::string glyph;                 // in the icon font, shown otherwise; none keeps the tile's
};

class ChoiceSheet : public Component {
  ZINDELO_COMPONENT(ChoiceSheet);

 public:
  using Chosen = std::function<void(std::size_t)>;

  // Shows the choices in place of any shown before.
  void show(const std::vector<Choice>& choices, Chosen chosen, std::function<void()> cancelled);
  // Hides the sheet telling nobody.
  void hide();
  bool shown() const;
  // Gives the tile of choice `index` its picture in place of its glyph; nothing once it is gone.
  void setPicture(std::size_t index, std::shared_ptr<Texture> picture);
  // The tiles in the order of the choices shown.
  const std::vector<Ref<SceneObject>>& tiles() const { return tiles_; }

  void Choose(int index);
  void Cancel();

 protected:
  void wake() override;

 private:
  SceneObject* makeTile(const Choice& choice, std::size_t index, int across);
  static void showPicture(SceneObject& tile, std::shared_ptr<Texture> picture);
  // Sizes the content, the viewport and the card for `count` tiles in rows of `across`.
  void fit(std::size_t count, int across);
  void removeTiles();

  Ref<SceneObject> sheet;
  Ref<UiRect> card;
  Ref<UiRect> content;
  Ref<SceneObject> emptyNote;
  float maxGridHeight = 960;
  float emptyGridHeight = 160;
  std::shared_ptr<Template> tileTemplate;
  int columns = 3;
  glm::vec2 tileSize{280, 300};
  float spacing = 30;

  float chrome_ = 0;
  float rowStart_ = 0;  // the first tile's left edge in the content  // the card's height less the
                        // viewport's, as the scene lays it out
  std::vector<Ref<SceneObject>> tiles_;
  Chosen chosen_;
  std::function<void()> cancelled_;
};

}  // namespace zindelo
