// PNG decoding: pictures from users, albums and the network.
#include "fuzz/FuzzTarget.h"
#include "platform/render/PngCodec.h"

ZINDELO_FUZZ_TARGET(Png) {
  (void)zindelo::PngCodec::looksLikePng(bytes);
  (void)zindelo::PngCodec::decode(bytes);
}
