#pragma once
// The game's static helpers: saved settings, today's date, the platform, the per-group save
// folder, scene changes, text and number helpers and quiz option building.
//
// The static helpers that need the engine (scenes, the shared random generator) use the
// engine of this process; the others are plain functions of their arguments.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/UtcMoment.h"
#include "platform/scene/Math.h"

namespace eng {
class Random;
class Canvas;
}  // namespace eng

class MyUtilities {
public:
    // ---- saved settings (the preferences store) ----
    static int GetSaveInt(const std::string& theKey, int defValue);
    static void UpdateSaveInt(const std::string& theKey, int theVal);  // saves at once
    static std::string GetSaveString(const std::string& theKey, const std::string& defValue);
    static void UpdateSaveString(const std::string& theKey, const std::string& theVal);
    // Booleans are ints: true exactly when the stored int (or the default as 1/0) equals 1.
    static bool GetBool(const std::string& name, bool defaultValue);
    // Stores 1 or 0 without saving the store; false when the store refused the value.
    static bool SetBool(const std::string& name, bool value);
    // A moment as the decimal text of its binary date value (see UtcMoment); saves at once.
    static void UpdateSaveMoment(const std::string& theKey, UtcMoment::TimePoint theVal);
    // Null when the key is absent or does not hold a readable moment.
    static std::optional<UtcMoment::TimePoint> GetSaveMoment(const std::string& theKey);

    // ---- date, platform, diagnostics ----
    // The current UTC date: 0 "yyyyMMdd", 1 "yyyy", 2 "MM", 3 "dd", 4 "December 2020",
    // 5 "MMdd"; any other value gives "2020".
    static std::string GetStringDate(int dType);
    static std::string GetStringDate(int dType, UtcMoment::TimePoint at);
    static int CurrentPlatformID();  // 0 Android, 1 iOS, 2 anything else
    // The development-host switch of the deployment settings (off by default).
    static bool RunningOnWindowsEditor();
    static void _DebugOnEditor(std::string_view notes);

    // ---- folders and the system ----
    // <data folder>/<gID>/, created when missing. Characters that could leave the data folder
    // are replaced, so an odd id still names a folder inside it.
    static std::string _DT_SaveFolderOfAGroup(const std::string& gID);
    static void GoToURL(const std::string& theURL);
    // Android only; elsewhere there is nothing to ask for.
    static void CheckAndRequestAndroidPermission();

    // ---- scenes ----
    static void ToAScene(const std::string& scn);
    static void ReplayCurrentScene();
    static void BackToHome();

    // ---- text and numbers ----
    // Lines end at "\n", "\r" or "\r\n"; a final break adds no empty line.
    static std::vector<std::string> ExtractListFromTxt(std::string_view theNoteFile);
    // Cuts at every occurrence of the whole separator, keeping empty pieces. An empty
    // separator cuts nothing.
    static std::vector<std::string> GetStringArrayBySplitAString(std::string_view theSTRING,
                                                                 std::string_view splChars);
    static std::vector<std::string> GetListStringFromAnArray(
        const std::vector<std::string>& sArray);
    static std::vector<std::string> GetStringArrayFromAList(
        const std::vector<std::string>& oriList);
    // "Jan 1st"; the suffix follows the day's last digit alone ("Jan 11st"). A month outside
    // 1 to 12 gives an empty text.
    static std::string GetDateTextFromNums(int nMonth, int nDay);
    static std::string StringFromANumber(int theNumber, int thePad);
    static std::string PutInJSonformatQuote(const std::string& ipString);
    // Rounds up to aDigits decimals, in single precision (1.1 stays 1.1).
    static float AFloatToCeil(float aValue, int aDigits);
    // True with _Possibility percent, drawn from the engine's shared generator.
    static bool ChanceByPercentage(int _Possibility);
    static bool ChanceByPercentage(int _Possibility, eng::Random& random);
    // The size, in reference units, of a canvas that scales to match the screen height.
    static eng::Vec2 GetUIScreenSize(const eng::Canvas& cvs);
    static eng::Vec2 GetUIScreenSize(eng::Vec2 screenPixels, float referenceHeight);

    // ---- play results ----
    // Stars (0 to 3) a score earns in the game being played (MyVari's kind and order).
    static int CalculateBestStar(int theSCORE);
    static int CalculateBestStar(int theSCORE, int gameKind, int gameOrder);

    // ---- quiz options ----
    // theCORRECT first, then oAMOUNT - 1 shuffled library entries that differ from it. A short
    // library gives a shorter list; it never repeats the correct answer.
    static std::vector<std::string> MakeQuizOptionsFromList(const std::string& theCORRECT,
                                                            const std::vector<std::string>& theLIB,
                                                            int oAMOUNT);
};
