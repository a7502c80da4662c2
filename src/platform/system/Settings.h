#pragma once
// Deployment values: service addresses, feed addresses, ad unit ids, exclusive-app rows.
//
// Defaults point at the local cloud folder (<data>/cloud), so the game runs offline.
// A JSON file can replace any of them (the --settings flag or FANGAME_SETTINGS):
//   {
//     "cloudDatabase": "https://example.org/db",   "cloudStorage": "https://example.org/files/",
//     "probe": "https://example.org/",             "newsFeed": "...", "promotionFeed": "...",
//     "horoscopeFeed": "...",
//     "adUnits": {"interstitialAndroid": "...", "interstitialIos": "...",
//                 "rewardedAndroid": "...", "rewardedIos": "...",
//                 "interstitialDesktop": "...", "rewardedDesktop": "..."},
//     "adProvider": "house",   "houseClipSeconds": 15,
//     "exclusiveApps": [{"groupId": "gr001", "name": "...", "androidStore": "...",
//                        "iosStore": "..."}],
//     "developmentHost": false
//   }
// Missing keys keep their defaults and unknown keys are ignored; a malformed file is
// reported once and the defaults are used.
#include <string>
#include <vector>

namespace eng {

// A group that has a dedicated app of its own.
struct ExclusiveApp {
    std::string groupId;       // "gr001"
    std::string name;          // group name shown in the dialog
    std::string androidStore;  // store address of the app
    std::string iosStore;
};

struct AdUnitIds {
    std::string interstitialAndroid, interstitialIos;
    std::string rewardedAndroid, rewardedIos;
    // Any other platform (this desktop build): none by default, so no ad loads here.
    std::string interstitialDesktop, rewardedDesktop;
};

struct Settings {
    std::string localCloudFolder;  // <data>/cloud
    // Base address of the cloud database: a JSON file (file://) or a REST base (https://).
    std::string cloudDatabase;
    // Base of cloud storage download addresses; a path is appended ("Brightarc/...").
    std::string cloudStorage;
    std::string probe;          // connectivity probe
    std::string newsFeed;       // news posts
    std::string promotionFeed;  // cross-promotion service
    std::string horoscopeFeed;  // horoscope RSS
    AdUnitIds adUnits;
    // Who serves the ads: "house" shows the promotion feed's posters as full-screen ads and a
    // short house clip as the rewarded video; empty (the default) means no ad network, so
    // every load fails.
    std::string adProvider;
    float houseClipSeconds = 15;  // length of the house rewarded clip
    std::vector<ExclusiveApp> exclusiveApps;
    bool developmentHost = false;

    // The defaults for a data folder.
    static Settings Defaults(const std::string& dataFolder);
    // Defaults overlaid with the file's values; the defaults alone when the file is
    // missing or malformed (logged). An empty path means no file.
    static Settings Load(const std::string& path, const std::string& dataFolder);
    // Same, from JSON text (tests, tools); `source` names it in the log, *ok tells
    // whether the text was a JSON object.
    static Settings Parse(const std::string& json, const std::string& dataFolder,
                          const std::string& source, bool* ok = nullptr);
};

// The process-wide settings; start-up sets them, and until then they are the defaults
// of the current data folder.
const Settings& CurrentSettings();
void SetCurrentSettings(Settings s);

// "file://" address of a local path (made absolute), with unsafe characters percent-encoded.
std::string FileAddress(const std::string& path);

}  // namespace eng
