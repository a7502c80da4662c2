#pragma once
// The home scene's controller (scene 0, where the app starts and every "back to home" lands).
//
// Start-up: engine settings, today's date, the privacy-policy gate, then, once per process,
// the five persistent objects in their fixed order, each made from its template, named, kept
// across scenes and initialised right after its creation. Then the group pool builds the lists
// and the scene shows the main menu, or the fandom list while no group is joined.
//
// The containers (loading cover, main menu, fandom list, policy dialog, entrance quiz, the
// birthday dialog and the horoscope panel) are shown one at a time.
#include <string>

#include "platform/scene/Engine.h"

namespace eng {
class Image;
class TextLabel;
}  // namespace eng

class GroupPool;
class HomeBirthday;
class HomeFandoms;
class HomeHoroscope;
class QuizHelper;
class SettingsPanel;

class HomeControl : public eng::Component {
public:
    eng::Object* _Loading = nullptr;
    eng::Object* _CTNMainMenu = nullptr;
    eng::Object* _CTNAllFandom = nullptr;
    eng::Object* _CTNQuiz = nullptr;
    eng::Object* _FScrollContentOBJ = nullptr;
    eng::Object* _JoinedContentOBJ = nullptr;
    eng::Object* _FListBackBTN = nullptr;
    // Shown on the main menu while the joined list is empty (scene design).
    eng::Object* _JoinedEmptyHint = nullptr;
    eng::Template _PRFAds, _PRFGroupPool, _PRFSoundManager, _PRFGLobalUI, _PRFNetworkCheck;
    GroupPool* _PoolOfGroups = nullptr;  // filled by start-up
    QuizHelper* eQUIZ = nullptr;
    HomeBirthday* _BirthdayManager = nullptr;
    HomeFandoms* _Fandoms = nullptr;  // the fandom list and the entrance quiz
    HomeHoroscope* _Horoscope = nullptr;
    SettingsPanel* _Settings = nullptr;
    eng::Image* _QGroupLogo = nullptr;
    eng::Object* _GDPRDialog = nullptr;
    // On the loading cover, shown while the first start builds the local cloud: the bar and
    // the stage in words.
    eng::Object* _LoadingProgress = nullptr;
    eng::Image* _LoadingBar = nullptr;
    eng::TextLabel* _LoadingStage = nullptr;

    void ShowTheMainMenu();
    void LetShowAllFandom();
    // Hides everything behind the loading cover, waits a frame, then loads `scn`.
    void LetsGoToAScence(const std::string& scn);
    void ClickBackBTN();
    void ClickAcceptGDPR();
    // Hides the containers (the settings panel too), then shows objToShow when given.
    void CallAllContainerToBeHided(eng::Object* objToShow = nullptr);
    void ForDebugCallShow();

    // Starts the slow pieces that need no engine on workers (the catalogue while the
    // persistent objects are still to be made; the synthesized sound effects once per
    // process), so they are ready by the time the persistent objects are made.
    static void PrepareInBackground(eng::Engine& engine);

    // True once the lists are built and the scene takes taps (benchmarks, tests).
    bool ready() const { return ready_; }

    void OnStart() override;
    void OnUpdate() override;

private:
    eng::FrameTask RunWhenStart();
    // While the first start builds the local cloud (LocalCloudBuild), its progress on the
    // loading cover; the back key quits meanwhile.
    eng::FrameTask WaitForLocalCloud();
    bool BuildingLocalCloud() const;
    eng::FrameTask RunInit();
    eng::FrameTask RunGoToScene(std::string scn);
    void ApplyEngineSettings();
    // A one-button notice, once a process, when the preferences store could only be read.
    void TellIfProgressCannotBeSaved();
    static inline const char* const kContentNotPrepared =
        "The game could not prepare its fandom content. Check that the disk has free space, "
        "then start the game again.";
    static inline const char* const kProgressNotSaved =
        "Your progress cannot be saved: the game's data folder is full or cannot be written.";
    bool CheckTheGDPR();
    void CreateThePersistentObjects();
    bool Shown(const eng::Object* o) const;

    bool ready_ = false;
};
