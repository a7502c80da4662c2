// A downloaded bundle: opening the archive and reading every entry as bytes, text, picture
// and audio clip, as the content loader and the games do.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/scene/Log.h"
#include "platform/storage/Bundle.h"
#include "platform/storage/DataFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::log::SetStderrEnabled(false), true);
    (void)quiet;
    // libzip opens archives from files: one scratch file per process.
    static const std::string path = "/tmp/fuzz-bundle-" + std::to_string(::getpid()) + ".zip";
    if (!eng::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    if (auto bundle = eng::Bundle::Open(path)) {
        for (const std::string& name : bundle->GetAllAssetNames()) {
            (void)bundle->LoadBytes(name);
            (void)bundle->LoadText(name);
            (void)bundle->LoadPicture(name);
            (void)bundle->LoadAudioClip(name);
        }
        (void)bundle->LoadText("SongLIB");
        bundle->Unload(true);
    }
    std::remove(path.c_str());
    return 0;
}
