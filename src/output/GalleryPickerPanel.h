#pragma once
// The gallery's picker in the app: while the GalleryPicker service is open it
// shows, on the ChoiceSheet of its object, the pictures of the media index
// newest first (those whose file is gone left out), as small thumbnails
// decoded off the main thread (ThumbnailDecoder): the tiles show at once with
// their glyph and take their picture when it is decoded; one that cannot be
// decoded keeps the glyph, with one error line. A tap answers the picker with
// that file, Cancel answers it cancelled, both through the bridge
// (GalleryPicker::answerTo). It follows the picker each frame, so a picker
// answered elsewhere (a script) closes the sheet too, and ends its decodes.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/ThumbnailDecoder.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class ChoiceSheet;
struct Choice;

class GalleryPickerPanel : public Component {
  ZINDELO_COMPONENT(GalleryPickerPanel);

 public:
  static constexpr int kThumbnailSide = 256;

 protected:
  void tick() override;

 private:
  void present(ChoiceSheet& sheet);
  // The indexed pictures still there, newest first, waiting for their thumbnails.
  std::vector<Choice> pictures();
  // Puts the thumbnails decoded since the last frame on their tiles.
  void showDecoded(ChoiceSheet& sheet);
  void answer(const std::optional<std::string>& path);

  bool shown_ = false;
  std::vector<std::string> paths_;             // of the tiles shown, in their order
  std::unique_ptr<ThumbnailDecoder> decoder_;  // while the shown tiles' thumbnails are decoded
};

}  // namespace zindelo
