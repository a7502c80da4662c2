// Saved settings and the per-group save folder of MyUtilities.
#include "core/MyUtilities.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

namespace {
eng::Preferences& Store() {
    return eng::Preferences::Default();
}

void SaveNow() {
    if (!Store().Save()) eng::log::Error("prefs", "saving the preferences failed; will retry");
}
}  // namespace

int MyUtilities::GetSaveInt(const std::string& theKey, int defValue) {
    return Store().HasKey(theKey) ? Store().GetInt(theKey, defValue) : defValue;
}

void MyUtilities::UpdateSaveInt(const std::string& theKey, int theVal) {
    Store().SetInt(theKey, theVal);
    SaveNow();
}

std::string MyUtilities::GetSaveString(const std::string& theKey, const std::string& defValue) {
    return Store().HasKey(theKey) ? Store().GetString(theKey, defValue) : defValue;
}

void MyUtilities::UpdateSaveString(const std::string& theKey, const std::string& theVal) {
    Store().SetString(theKey, theVal);
    SaveNow();
}

bool MyUtilities::GetBool(const std::string& name, bool defaultValue) {
    return GetSaveInt(name, defaultValue ? 1 : 0) == 1;
}

bool MyUtilities::SetBool(const std::string& name, bool value) {
    // Taking a value in memory cannot fail; a failing store shows at the next save.
    Store().SetInt(name, value ? 1 : 0);
    return true;
}

void MyUtilities::UpdateSaveMoment(const std::string& theKey, UtcMoment::TimePoint theVal) {
    UpdateSaveString(theKey, UtcMoment::ToText(theVal));
}

std::optional<UtcMoment::TimePoint> MyUtilities::GetSaveMoment(const std::string& theKey) {
    if (!Store().HasKey(theKey)) return std::nullopt;
    return UtcMoment::FromText(Store().GetString(theKey));
}

std::string MyUtilities::_DT_SaveFolderOfAGroup(const std::string& gID) {
    // Group ids come from data; anything but a plain folder name is made into one, so the
    // result always stays inside the data folder.
    std::string name;
    for (char c : gID) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        name.push_back(plain ? c : '_');
    }
    if (name.empty()) name.push_back('_');
    if (name != gID) eng::log::Warn("save", "odd group id '" + gID + "' uses folder " + name);
    const std::string folder = eng::JoinPath(eng::DataFolder(), name);
    if (!eng::MakeFolders(folder)) eng::log::Error("save", "cannot create " + folder);
    return folder + "/";
}
