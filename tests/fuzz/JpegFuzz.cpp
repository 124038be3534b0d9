// JPEG decoding: pictures from albums and other apps.
#include "fuzz/FuzzTarget.h"
#include "platform/render/JpegCodec.h"

ZINDELO_FUZZ_TARGET(Jpeg) {
  (void)zindelo::JpegCodec::looksLikeJpeg(bytes);
  (void)zindelo::JpegCodec::decode(bytes);
}
