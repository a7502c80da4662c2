#pragma once
// The overlay: one canvas made once at start-up, kept across scenes and drawn above every
// scene canvas (below the dialog layer). Scenes name the pieces they want in one call and the
// overlay shows exactly those.
//
// The persistent object "GLOBAL_UI" is made from MakeGlobalUITemplate; start-up keeps it
// across scenes and calls CallInit. Everyone else reaches it through Instance().
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace eng {
class Engine;
class TextLabel;
}  // namespace eng

class LifeManager;
class GameOver;

class GlobalUIManager : public eng::Component {
public:
    // Element names; callers pass these values, never other text.
    static inline const std::string _UINameHomeHeader = "Home Button Header";
    static inline const std::string _UINameGroupHomeHeader = "Group Home Header";
    static inline const std::string _UINameCoinHeader = "Coin Button Header";
    static inline const std::string _UINameGameOver = "Game Over Manager";
    static inline const std::string _UINameScoreGroup = "Score Display UI";
    static inline const std::string _UINamePuzzleNoLevel = "No More Level";
    static inline const std::string _UILifeFooterHeart = "Footer Heart Group";

    // Null until the lives panel's controller exists on this object (found by CallInit).
    LifeManager* _MyLifeManager = nullptr;
    // The game-over panel's controller, on _GameOverOBJ.
    GameOver* _GOverManager = nullptr;

    eng::Object* _HomeBTNHeader = nullptr;
    eng::Object* _GroupHomeBTNHeader = nullptr;
    eng::Object* _CoinBTNHeader = nullptr;  // always kept hidden
    eng::Object* _GameOverOBJ = nullptr;
    eng::Object* _ScoreGroupOBJ = nullptr;
    eng::Object* _PuzzleFullLevel = nullptr;
    eng::TextLabel* _TxtScoreHeader = nullptr;
    // The life manager's pieces; they live in this overlay's tree.
    eng::Object* _CTNHearts = nullptr;
    eng::Object* _NoLiveLeftDialog = nullptr;

    // Who gets the reset request of the no-more-level dialog; a weak handle, so a sender
    // whose scene is gone receives nothing.
    eng::ObjRef _IN_ReceivelMSGObject;
    std::string _IN_MSGResetPuzzle;

    eng::Object* _DBDialog = nullptr;
    eng::TextLabel* _DBText = nullptr;
    int _DBTapCount = 0;

    // The live overlay, or null before start-up made it.
    static GlobalUIManager* Instance();

    // Finds the life manager (and the game-over controller) on the overlay's own tree; once a
    // group has been joined in an earlier run, starts the news and promotion fetches.
    void CallInit();

    // Hides every element, then shows the named ones (null: none; unknown names are ignored).
    void UIGlobalElementToShow(const std::vector<std::string>* eNames);
    void UIGlobalElementToShow(std::initializer_list<std::string> eNames);
    void AllMyContainerToHide();

    void ShowScoreHeaderValue(const std::string& sVAL);

    // Switches the life manager's regeneration on and returns it (null while none exists).
    LifeManager* TheLIFEManager();
    void SwitchTheLifeManager(bool lON);
    // The switch as last set (kept here too, so it holds once a life manager appears).
    bool lifeManagerEnabled() const { return _LifeEnabled; }

    // Remembers who asked and which operation to call back, then shows only that dialog.
    void CallShowDialogNoMoreLevel(eng::Object* theSender, std::string rMess);
    void ClickResetPuzzleProgress();

    void ClickGoHome();
    void ClickBackToGroupHome();

    // The hidden debug spot: from the fifth tap on, the debug dialog shows.
    void ClickOnHidenDebug();
    void NoteToDebugDialolg(const std::string& dbn);
    void CloseDebugDialog();

    // Shows the cross-promotion banner when a feed has one.
    void CallToShowPromotion();

    // Whether CallInit found the player had joined a group in an earlier run (the feeds are
    // fetched only then).
    bool feedsWanted() const { return _FeedsWanted; }

    void OnCreate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

private:
    bool _LifeEnabled = false;
    bool _FeedsWanted = false;
};

// The overlay's object tree: a root "GLOBAL_UI" with a Canvas of sort order
// kGlobalUISortOrder and a GlobalUIManager whose fields point into it.
inline constexpr int kGlobalUISortOrder = 1000;
eng::Object& MakeGlobalUITemplate(eng::Engine& engine, eng::Object* parent = nullptr);
