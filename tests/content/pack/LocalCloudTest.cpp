// Whether a local cloud folder counts as whole, from the marker its build writes last.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/pack/CloudBuilder.h"
#include "content/pack/CloudLayout.h"
#include "content/pack/LocalCloud.h"
#include "content/pack/StillProps.h"
#include "platform/storage/DataFolder.h"
#include "support/TempFolder.h"

using namespace contentpack;
using nlohmann::json;

// The local cloud holds storage paths (an empty base); an older build holds its folder's
// file:// address, good only while the folder lies there.
TEST(LocalCloud, CompleteOnlyWithAMatchingMarker) {
    std::vector<int> all;
    for (int n = 0; n < kGroupCount; ++n) all.push_back(n);
    // The baseline marker matches the defaults in every key, so each altered copy below isolates
    // one reason for rejection or acceptance.
    const json good = {{"seed", kDefaultSeed},
                       {"storageBase", ""},
                       {"groups", all},
                       {"songsPerGroup", BuildOptions{}.songsPerGroup},
                       {"stillsPerGroup", BuildOptions{}.stillsPerGroup},
                       {"stillsDrawing", kStillsDrawing}};
    // Stands in for an address that exists only once a case has its temporary folder; the loop
    // below swaps in the real one.
    const std::string here = "(this folder)";
    struct Case {
        const char* name;
        std::optional<json> marker;  // nothing: no marker file
        bool complete;
        std::string base = "";
    };
    auto with = [&](const char* key, json value) {
        json m = good;
        m[key] = std::move(value);
        return m;
    };
    // A missing key must not pass as an empty base: good holds "" and is complete, this one is
    // not.
    json unnamed = good;
    unnamed.erase("storageBase");
    // Rows that give no base ask for the empty one. The same good marker therefore passes in the
    // first row and fails once a hosted address is wanted.
    const Case cases[] = {
        {"whole build", good, true},
        {"no marker", std::nullopt, false},
        {"not JSON", json("{half"), false},
        {"other seed", with("seed", 7), false},
        {"older build, this folder's address", with("storageBase", here), true},
        {"older build, moved away", with("storageBase", "file:///elsewhere/"), false},
        {"no address at all", unnamed, false},
        {"hosted build wanted", good, false, "https://cdn.example.org/"},
        {"hosted build", with("storageBase", "https://cdn.example.org/"), true,
         "https://cdn.example.org/"},
        {"some groups", with("groups", json{3, 4}), false},
        {"fewer songs", with("songsPerGroup", 2), false},
        {"stills drawn the old way", with("stillsDrawing", 1), false},
    };
    // A fresh folder per case keeps one row's marker from being found by the next.
    for (const auto& c : cases) {
        TempFolder dir;
        if (c.marker) {
            // A string marker is written raw: dump() would put quotes around {half and turn it
            // into valid JSON.
            std::string text =
                c.marker->is_string() ? c.marker->get<std::string>() : c.marker->dump();
            const std::string own = FolderAddress(dir.path());
            // The swap is made on the serialized text, so the case table needs no knowledge of the
            // folder.
            for (size_t at; (at = text.find(here)) != std::string::npos;)
                text.replace(at, here.size(), own);
            ASSERT_TRUE(eng::WriteFileAtomic(dir / std::string(kCompleteMarker), text));
        }
        EXPECT_EQ(LocalCloudIsComplete(dir.path(), c.base, kDefaultSeed), c.complete) << c.name;
    }
}

TEST(LocalCloud, HostedServicesNeedNoLocalFolder) {
    TempFolder dir;
    eng::Settings s = eng::Settings::Defaults(dir.path());
    s.cloudDatabase = "https://db.example.org/";
    s.cloudStorage = "https://files.example.org/";
    EXPECT_TRUE(EnsureLocalCloud(s));
    // Success alone could also mean a local build was made; the absent folder rules that out.
    EXPECT_FALSE(std::filesystem::exists(s.localCloudFolder));
}
