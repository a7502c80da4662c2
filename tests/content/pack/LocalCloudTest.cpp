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

// The folder holds nothing besides the marker, so the verdict comes from the marker's fields alone
// and not from looking for bundles or songs.
TEST(LocalCloud, CompleteOnlyWithAMatchingMarker) {
    const std::string base = "file:///data/cloud/";
    std::vector<int> all;
    for (int n = 0; n < kGroupCount; ++n) all.push_back(n);
    const json good = {{"seed", kDefaultSeed},
                       {"storageBase", base},
                       {"groups", all},
                       {"songsPerGroup", BuildOptions{}.songsPerGroup},
                       {"stillsPerGroup", BuildOptions{}.stillsPerGroup},
                       {"stillsDrawing", kStillsDrawing}};
    struct Case {
        const char* name;
        std::optional<std::string> marker;  // nothing: no marker file
        bool complete;
    };
    // Copies the good marker and replaces one field, so each case built with it can fail for that
    // field only.
    auto with = [&](const char* key, json value) {
        json m = good;
        m[key] = std::move(value);
        return m.dump();
    };
    const Case cases[] = {
        {"whole build", good.dump(), true},
        {"no marker", std::nullopt, false},
        {"not JSON", std::string("{half"), false},
        {"other seed", with("seed", 7), false},
        {"other address", with("storageBase", "file:///elsewhere/"), false},
        {"some groups", with("groups", json{3, 4}), false},
        {"fewer songs", with("songsPerGroup", 2), false},
        {"stills drawn the old way", with("stillsDrawing", 1), false},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps an earlier marker from being found by the case that
        // must have none.
        TempFolder dir;
        if (c.marker) {
            // Stops the test if the marker can't be written; otherwise the cases expecting false
            // would pass merely because the file was absent.
            ASSERT_TRUE(eng::WriteFileAtomic(dir / std::string(kCompleteMarker), *c.marker));
        }
        EXPECT_EQ(LocalCloudIsComplete(dir.path(), base, kDefaultSeed), c.complete) << c.name;
    }
}

TEST(LocalCloud, HostedServicesNeedNoLocalFolder) {
    TempFolder dir;
    eng::Settings s = eng::Settings::Defaults(dir.path());
    s.cloudDatabase = "https://db.example.org/";
    s.cloudStorage = "https://files.example.org/";
    EXPECT_TRUE(EnsureLocalCloud(s));
    // True must come without any building: with both addresses on https, the local folder is not
    // even created.
    EXPECT_FALSE(std::filesystem::exists(s.localCloudFolder));
}
