/*
 * Sets up and takes down the world an economy test runs in, and makes the settings it runs on. The
 * data folder, preferences, current settings and test clock are process-wide, so the constructor
 * points them at this world before the scene starts, and the destructor resets the clock, closes
 * the store and puts default settings back. Two worlds alive at once would overwrite each other's
 * state.
 */
#include "EconomyWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "content/pack/CloudLayout.h"
#include "content/pack/SampleFeeds.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/UiBuild.h"

int EconomyWorld::sceneBuilds = 0;

namespace {
// The builder captures nothing and knows no world, so it counts through the static member.
const eng::SceneRegistration stage{EconomyWorld::kScene, [](eng::SceneBuilder& b) {
                                       ++EconomyWorld::sceneBuilds;
                                       eng::ui::MakeCanvas(b.engine, "Scene Canvas", 0);
                                   }};
}  // namespace

eng::Settings EconomySettings(const std::string& folder, bool units) {
    eng::Settings s = eng::Settings::Defaults(folder);
    if (units) {
        s.adUnits.interstitialDesktop = "unit-inters-desktop";
        s.adUnits.rewardedDesktop = "unit-reward-desktop";
    }
    return s;
}

eng::Settings HouseAdsSettings(const std::string& folder, float clipSeconds) {
    eng::Settings s = EconomySettings(folder, true);
    const std::string base = eng::FileAddress(folder) + "/";
    for (const auto& f : contentpack::MakeSampleFeeds(base, 7)) {
        const std::string path = folder + "/" + f.path;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(eng::WriteFileAtomic(
            path, std::string_view(reinterpret_cast<const char*>(f.bytes.data()), f.bytes.size())));
    }
    s.promotionFeed = base + std::string(contentpack::kPromotionFeedFile);
    s.adProvider = "house";
    s.houseClipSeconds = clipSeconds;
    return s;
}

EconomyWorld::EconomyWorld(bool scripted, bool units, std::optional<eng::Settings> settings) {
    EXPECT_TRUE(eng::SetDataFolder(tmp.path()));
    EXPECT_TRUE(eng::Preferences::Default().Open(tmp / "prefs.db"));
    // Settings passed in win outright, and `units` is then ignored.
    eng::SetCurrentSettings(settings ? *settings : EconomySettings(tmp.path(), units));
    // 2026-06-01T12:00:00Z: any fixed moment will do.
    now = UtcMoment::FromTicks(UtcMoment::kUnixEpochTicks +
                               int64_t(1'780'315'200) * UtcMoment::kTicksPerSecond);
    // The clock reads `now` through this world on every call, so Advance takes effect at once and
    // the destructor has to unhook it.
    UtcMoment::SetClockForTests([this] { return now; });
    if (scripted) ads = std::make_unique<eng::ScriptedAds>();
    // The count may be left over from an earlier world; cleared before Start, it reads 1
    // afterwards and 2 after one reload.
    sceneBuilds = 0;
    app.Start(kScene);
}

EconomyWorld::~EconomyWorld() {
    // The ads object goes while the clock and the store are still the test's.
    if (eng::Object* o = app.engine().FindIncludingInactive("ADS_MANAGER")) {
        app.engine().Destroy(*o);
        app.Frames(1);
    }
    UtcMoment::SetClockForTests({});
    eng::Preferences::Default().Close();
    eng::SetCurrentSettings(eng::Settings::Defaults(tmp.path()));
}

AdsNetwork& EconomyWorld::StartAds() {
    eng::Object& o = app.engine().Instantiate(MakeAdsTemplate);
    // A scene reload must not take the ads object with it, as `network` keeps pointing there.
    app.engine().KeepAcrossScenes(o);
    network = o.get<AdsNetwork>();
    network->CallInit();
    app.Frames(1);
    return *network;
}
