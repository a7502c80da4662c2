// The cloud database's answers: the reader, the tree's lookups and multi-path updates, and
// the content versions read from a group's node.
#include <cstdint>
#include <string>
#include <string_view>

#include "content/ContentChecks.h"
#include "platform/net/JsonTree.h"
#include "platform/scene/Log.h"
#include "platform/storage/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::log::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto answer = eng::ParseJson(text);
    if (!answer) return 0;
    // As a group's node: the three versions.
    for (const char* key : {"GraphicUpdate", "SongUpdate", "PuzzleMV"})
        (void)content::VersionOf(*answer, key);
    // As a whole tree, and as an update of one.
    for (const char* path : {"", "Brightarc", "Brightarc/gr003", "Brightarc/gr003/SongUpdate"})
        if (auto keys = eng::ParseDbPath(path)) (void)eng::FindDbNode(*answer, *keys);
    if (eng::CheckDbUpdate(*answer)) {
        nlohmann::json tree = {{"Brightarc", {{"gr003", {{"SongUpdate", "20201225"}}}}}};
        eng::ApplyDbUpdate(tree, {"Brightarc"}, *answer);
        nlohmann::json copy = tree;
        (void)copy;
    }
    try {
        (void)answer->dump();
    } catch (const nlohmann::json::exception&) {  // text that is not UTF-8
    }
    return 0;
}
