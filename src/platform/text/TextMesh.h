#pragma once
// 3D text: lays its text out as one quad per visible glyph in the object's
// local x/y plane, facing -z (toward the camera), and shows it through the
// object's MeshFilter and MeshRenderer (added when missing; the renderer gets
// the font's shared material unless it already has another).
//
// Units: one em, the height a line is designed in, is 0.1 x fontSize x
// characterSize units of local space (a capital letter is about 0.7 em);
// lines are the font's line height (about 1.15 em) times lineSpacing apart.
// fontSize 0 means the font's default size (13). Glyphs are rasterised at 64,
// 128 or 256 pixels per em, the first at or above the font size (256 past
// that), so a larger font size gives sharper glyphs while the atlas holds few
// sizes; the layout itself scales exactly with both sizes. The anchor places
// the text block (as wide as its widest line's pen advance, from the first
// line's ascender to the last line's descender) against the origin; a tab
// advances four spaces. See TextLayout.h.
//
// The mesh follows the fields: at once through the setters, and at wake,
// enable and each frame tick when fields were written directly (as scene
// files and scripts do). The filter's mesh belongs to this component.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/render/Mesh.h"
#include "platform/text/Font.h"
#include "platform/text/TextAnchor.h"
#include "platform/text/TextLayout.h"

namespace zindelo {

class Material;

class TextMesh : public Component {
  ZINDELO_COMPONENT(TextMesh);

 public:
  static constexpr float kEmPerFontSize = 0.1f;

  const std::string& text() const { return text_; }
  void setText(std::string text);  // UTF-8; "\n" starts a new line
  // Null stands for the built-in font.
  const std::shared_ptr<Font>& font() const { return font_; }
  void setFont(std::shared_ptr<Font> font);
  int fontSize() const { return fontSize_; }
  void setFontSize(int size);
  float characterSize() const { return characterSize_; }
  void setCharacterSize(float size);
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float spacing);
  TextAnchor anchor() const { return anchor_; }
  void setAnchor(TextAnchor anchor);
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment alignment);
  const Color& color() const { return color_; }
  void setColor(const Color& color);  // the vertex colour of every glyph

  // The font drawn with: font(), or the built-in one (from the scene's assets
  // when in a scene); null when neither can be had.
  std::shared_ptr<Font> usedFont() const;
  // The exact extent of the glyph quads in local space, for the current
  // fields; zero size at the origin when no glyph is visible.
  Bounds bounds() const;
  // The laid-out text for the current fields.
  const TextLayout& layout() const;
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

 protected:
  void wake() override;
  void enable() override;
  void tick() override;
  void destroyed() override;

 private:
  // Everything the layout depends on; the atlas generation dates its texture coordinates.
  struct LayoutKey {
    std::string text;
    std::shared_ptr<Font> font;
    TextLayout::Settings settings;
    std::uint64_t atlasGeneration = 0;
    friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
  };

  LayoutKey currentKey() const;
  TextLayout::Settings layoutSettings() const;
  // Rebuilds the mesh when it no longer matches the fields.
  void refresh();
  void writeMesh();
  void attachRenderer(const std::shared_ptr<Font>& font);
  void follow(const std::shared_ptr<Font>& font);
  void onAtlasRebuilt();

  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 0;
  float characterSize_ = 1;
  float lineSpacing_ = 1;
  TextAnchor anchor_ = TextAnchor::UpperLeft;
  TextAlignment alignment_ = TextAlignment::Left;
  Color color_;

  // Working state, not registered: a copy builds its own.
  bool awake_ = false;
  mutable std::shared_ptr<Font> builtIn_;
  mutable bool builtInMissing_ = false;
  mutable TextLayout layout_;
  mutable std::optional<LayoutKey> layoutKey_;
  mutable bool laying_ = false;  // the font's own re-pack events during a layout are ignored
  std::optional<LayoutKey> meshKey_;
  Color meshColor_;
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Font> followed_;    // whose atlas events this listens to
  std::weak_ptr<Font> rendererFont_;  // whose material the renderer was given
  std::weak_ptr<Material> rendererMaterial_;
};

}  // namespace zindelo
