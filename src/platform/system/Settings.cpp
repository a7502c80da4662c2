/*
 * Builds the deployment settings in layers and holds the process-wide copy. Defaults derives the
 * cloud and feed addresses from the data folder, Parse overlays the members of a JSON object on
 * them, and Load feeds Parse from a file, so an unreadable file or malformed text still yields a
 * full set of values. CurrentSettings and SetCurrentSettings share one optional value under a
 * mutex, filled with the defaults if it is read before being set.
 */
#include "platform/system/Settings.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>

#include "platform/net/Address.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonText.h"

namespace eng {
namespace {
constexpr const char* kTag = "settings";
using nlohmann::json;

// Takes a string member when present; a value of the wrong type keeps the default. Values
// are never logged: some deployments put keys in addresses.
void Take(const json& obj, const char* key, std::string& out, const std::string& source) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        log::Warn(kTag, source + ": \"" + key + "\" is not a string, default kept");
}

// An empty optional means nothing has been set yet, which CurrentSettings must tell apart from a
// stored value.
struct Current {
    std::mutex mu;
    std::optional<Settings> settings;
};
Current& TheCurrent() {
    static Current c;
    return c;
}
}  // namespace

std::string FileAddress(const std::string& path) {
    return FileUrlFromPath(path);
}

Settings Settings::Defaults(const std::string& dataFolder) {
    Settings s;
    s.localCloudFolder = JoinPath(dataFolder, "cloud");
    // The trailing slash is needed: cloudStorage is a base that paths are appended to, and the
    // names below are joined by plain concatenation. With the data folder /d, the news feed ends
    // in /d/cloud/feeds/news.json.
    const std::string cloud = FileAddress(s.localCloudFolder) + "/";
    s.cloudDatabase = cloud + "database.json";
    s.cloudStorage = cloud;
    s.probe = cloud + "probe.txt";
    s.newsFeed = cloud + "feeds/news.json";
    s.promotionFeed = cloud + "feeds/promotion.json";
    s.horoscopeFeed = cloud + "feeds/horoscope.xml";
    // Placeholders: house ads come from the local cloud and never reach an ad network.
    s.adUnits = {"fake-interstitial-android-0000", "fake-interstitial-ios-0000",
                 "fake-rewarded-android-0000",     "fake-rewarded-ios-0000",
                 /*interstitialDesktop=*/"",       /*rewardedDesktop=*/""};
    // Groups with an app of their own; the store addresses are placeholders.
    s.exclusiveApps = {
        {"gr003", "Paper Comets", "https://apps.example.com/android/paper-comets",
         "https://apps.example.com/ios/paper-comets"},
        {"gr008", "Amber Circuit", "https://apps.example.com/android/amber-circuit",
         "https://apps.example.com/ios/amber-circuit"},
        {"gr012", "Peach Voltage", "https://apps.example.com/android/peach-voltage",
         "https://apps.example.com/ios/peach-voltage"},
        {"gr017", "Plum Rocket", "https://apps.example.com/android/plum-rocket",
         "https://apps.example.com/ios/plum-rocket"},
        {"gr021", "Orbit Bouquet", "https://apps.example.com/android/orbit-bouquet",
         "https://apps.example.com/ios/orbit-bouquet"},
        {"gr026", "Cloudberry Lane", "https://apps.example.com/android/cloudberry-lane",
         "https://apps.example.com/ios/cloudberry-lane"},
    };
    return s;
}

Settings Settings::Parse(const std::string& text, const std::string& dataFolder,
                         const std::string& source, bool* ok) {
    Settings s = Defaults(dataFolder);
    if (ok) *ok = false;
    // This text remains the reason when the input parses but is, say, an array; ParseJson is
    // handed it for the case where parsing itself fails.
    std::string why = "not an object";
    std::optional<json> parsed = ParseJson(text, &why);
    if (!parsed || !parsed->is_object()) {
        log::Error(kTag,
                   source + " is not a JSON object (" + why + "); using the default settings");
        return s;
    }
    const json& doc = *parsed;
    Take(doc, "localCloudFolder", s.localCloudFolder, source);
    Take(doc, "cloudDatabase", s.cloudDatabase, source);
    Take(doc, "cloudStorage", s.cloudStorage, source);
    Take(doc, "probe", s.probe, source);
    Take(doc, "newsFeed", s.newsFeed, source);
    Take(doc, "promotionFeed", s.promotionFeed, source);
    Take(doc, "horoscopeFeed", s.horoscopeFeed, source);
    // A value that is not an object is passed over without a warning, and a partial object changes
    // just the ids it names.
    if (auto ads = doc.find("adUnits"); ads != doc.end() && ads->is_object()) {
        Take(*ads, "interstitialAndroid", s.adUnits.interstitialAndroid, source);
        Take(*ads, "interstitialIos", s.adUnits.interstitialIos, source);
        Take(*ads, "rewardedAndroid", s.adUnits.rewardedAndroid, source);
        Take(*ads, "rewardedIos", s.adUnits.rewardedIos, source);
        Take(*ads, "interstitialDesktop", s.adUnits.interstitialDesktop, source);
        Take(*ads, "rewardedDesktop", s.adUnits.rewardedDesktop, source);
    }
    // An empty array removes the default apps, while a missing key or a value of another type
    // keeps them.
    if (auto rows = doc.find("exclusiveApps"); rows != doc.end() && rows->is_array()) {
        s.exclusiveApps.clear();  // a file's rows replace the default ones
        for (const json& row : *rows) {
            if (!row.is_object()) continue;
            ExclusiveApp app;
            Take(row, "groupId", app.groupId, source);
            Take(row, "name", app.name, source);
            Take(row, "androidStore", app.androidStore, source);
            Take(row, "iosStore", app.iosStore, source);
            // A row without a usable group id is dropped, whether the key is missing, empty or not
            // a string; the other members may stay empty.
            if (!app.groupId.empty()) s.exclusiveApps.push_back(std::move(app));
        }
    }
    Take(doc, "adProvider", s.adProvider, source);
    // Both ends of the range are accepted: 1 and 120 are taken, while 0.5 or a quoted "15" keeps
    // the default. The type test comes first because get<double> throws on a string.
    if (auto clip = doc.find("houseClipSeconds"); clip != doc.end()) {
        // A clip too short to watch or too long to sit through is a typo; the default stays.
        if (clip->is_number() && clip->get<double>() >= 1 && clip->get<double>() <= 120)
            s.houseClipSeconds = clip->get<float>();
        else
            log::Warn(kTag,
                      source + ": \"houseClipSeconds\" is not 1 to 120 seconds, default kept");
    }
    if (auto dev = doc.find("developmentHost"); dev != doc.end() && dev->is_boolean())
        s.developmentHost = dev->get<bool>();
    // Members of the wrong type do not count as failure; only text that is not a JSON object does.
    if (ok) *ok = true;
    return s;
}

Settings Settings::Load(const std::string& path, const std::string& dataFolder) {
    // Having no path is an ordinary case and logs nothing here, unlike a path that cannot be read.
    if (path.empty()) return Defaults(dataFolder);
    auto text = ReadTextFile(path);
    if (!text) {
        log::Error(kTag, "cannot read " + path + "; using the default settings");
        return Defaults(dataFolder);
    }
    bool ok = false;
    Settings s = Parse(*text, dataFolder, path, &ok);
    // Parse has already logged a failure, so only success is reported here.
    if (ok) log::Info(kTag, "settings read from " + path);
    return s;
}

const Settings& CurrentSettings() {
    Current& c = TheCurrent();
    std::lock_guard lock(c.mu);
    // The first read stores the defaults, so a data folder changed afterwards does not alter them
    // until SetCurrentSettings runs.
    if (!c.settings) c.settings = Settings::Defaults(DataFolder());
    return *c.settings;
}

void SetCurrentSettings(Settings s) {
    Current& c = TheCurrent();
    std::lock_guard lock(c.mu);
    c.settings = std::move(s);
}

}  // namespace eng
