#pragma once
// Shows the share sheet's open offer (ShareSheet::shareImage) on the
// ChoiceSheet of its object: a tile per target, in the order the service
// lists them (the album folder last), with the target's icon (IconFiles) or
// a glyph of ours; a tap shares the offered picture there, Cancel cancels the
// offer. It follows the offer each frame, so an offer ended elsewhere (a
// script, the next offer) closes or renews the sheet too.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/native/ShareTarget.h"
#include "platform/render/Texture.h"

namespace zindelo {

class ChoiceSheet;
class ShareSheet;

class ShareSheetPanel : public Component {
  ZINDELO_COMPONENT(ShareSheetPanel);

 public:
  // Glyphs of the icon font for a target without an icon file.
  static constexpr const char* kFolderGlyph = "\uf07b";
  static constexpr const char* kApplicationGlyph = "\uf1c5";

 protected:
  void tick() override;

 private:
  void present(ShareSheet& service, ChoiceSheet& sheet);

  std::shared_ptr<Texture> shown_;  // the offered picture the sheet shows targets for
  std::vector<ShareTarget> targets_;
};

}  // namespace zindelo
