// Pictures from outside (bundle entries, reward photos, stills): the header check and the
// decoder behind it.
#include <cstdint>

#include "platform/scene/Log.h"
#include "platform/storage/PictureCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::log::SetStderrEnabled(false), true);
    (void)quiet;
    int w = 0, h = 0;
    (void)eng::PictureHeaderSize(data, size, w, h);
    (void)eng::DecodePicture(data, size, "fuzz");
    return 0;
}
