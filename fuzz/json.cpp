// The one JSON reader every outside document goes through (database, settings, catalogue,
// feeds), and the two readers built on it here: the settings file and a catalogue record.
#include <cstdint>
#include <string>
#include <string_view>

#include "content/GroupInfo.h"
#include "platform/scene/Log.h"
#include "platform/storage/JsonText.h"
#include "platform/system/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::log::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto value = eng::ParseJson(text)) {
        nlohmann::json copy = *value;  // copying and dumping recurse: the depth limit holds them
        try {
            (void)copy.dump();
        } catch (const nlohmann::json::exception&) {
        }
    }
    (void)eng::Settings::Parse(text, "/tmp/fuzz-data", "fuzz");
    (void)GroupInfo::FromJson(text);
    return 0;
}
