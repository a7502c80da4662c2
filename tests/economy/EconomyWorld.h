#pragma once
// What the economy tests share: a headless app on a temporary data folder, a test clock, the
// ads object on a scripted network (or the settings' provider), and a scene that counts how
// often it was built, so a reload shows.
#include <chrono>
#include <memory>
#include <optional>

#include "core/UtcMoment.h"
#include "economy/AdsNetwork.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/headless/ScriptedAds.h"
#include "platform/system/Settings.h"
#include "support/TempFolder.h"

class EconomyWorld {
public:
    static constexpr const char* kScene = "Economy Stage";

    // `scripted`: the ads come from a ScriptedAds; otherwise from what the settings name.
    // `units`: the settings name desktop unit ids (without them nothing loads here).
    explicit EconomyWorld(bool scripted = true, bool units = true,
                          std::optional<eng::Settings> settings = std::nullopt);
    ~EconomyWorld();

    // Starts the ads object (CallInit) and runs a frame.
    AdsNetwork& StartAds();

    // The test clock: a fixed UTC moment that only Advance moves.
    UtcMoment::TimePoint now;
    void Advance(double seconds) {
        now += std::chrono::duration_cast<UtcMoment::Ticks>(std::chrono::duration<double>(seconds));
    }

    // Times the test scene was built (Start counts as one).
    static int sceneBuilds;

    TempFolder tmp;
    std::unique_ptr<eng::ScriptedAds> ads;  // null when not scripted
    eng::HeadlessApp app;
    AdsNetwork* network = nullptr;
};

// The settings the world uses by default: those of `folder`, with desktop unit ids when asked.
eng::Settings EconomySettings(const std::string& folder, bool units);
// The same with house ads on: the sample feeds (their promotion posters) written into
// `folder`, a clip of `clipSeconds`.
eng::Settings HouseAdsSettings(const std::string& folder, float clipSeconds);
