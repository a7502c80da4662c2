#pragma once
// What the layers below the shell may ask of the overlay and of the connectivity probe. The
// shell implements both (its GlobalUIManager and ConnectionChecker); content, economy and the
// games reach them only through these faces, so none of them includes a shell header.
//
//   if (OverlayFace* overlay = OverlayFace::Instance())
//       overlay->UIGlobalElementToShow({OverlayFace::_UINameGroupHomeHeader});
//
// Both may be absent (a scene started on its own, a test without the persistent objects):
// Instance() and Find() are then null and callers skip what they wanted shown.
#include <initializer_list>
#include <string>
#include <vector>

namespace eng {
class Engine;
class Object;
}  // namespace eng

class GameOver;     // the game-over panel (economy), part of the overlay
class LifeManager;  // the lives (economy), on the overlay's own object

class OverlayFace {
public:
    // Element names; callers pass these values, never other text.
    static inline const std::string _UINameHomeHeader = "Home Button Header";
    static inline const std::string _UINameGroupHomeHeader = "Group Home Header";
    static inline const std::string _UINameCoinHeader = "Coin Button Header";
    static inline const std::string _UINameGameOver = "Game Over Manager";
    static inline const std::string _UINameScoreGroup = "Score Display UI";
    static inline const std::string _UINamePuzzleNoLevel = "No More Level";
    static inline const std::string _UILifeFooterHeart = "Footer Heart Group";

    // The live overlay, or null before start-up made it (and after it is gone).
    static OverlayFace* Instance() { return instance_; }

    // Hides every element, then shows the named ones. Null shows none; unknown names and
    // "Coin Button Header" show nothing.
    virtual void UIGlobalElementToShow(const std::vector<std::string>* eNames) = 0;
    void UIGlobalElementToShow(std::initializer_list<std::string> eNames) {
        const std::vector<std::string> names(eNames);
        UIGlobalElementToShow(&names);
    }
    // What a screen asks while it shows its own loading view (or hides its screens): none of
    // the overlay's elements.
    void ShowNoElementsWhileLoading() { UIGlobalElementToShow(nullptr); }

    // The running score display's number, as decimal text ("0" when a game starts).
    virtual void ShowScoreHeaderValue(const std::string& sVAL) = 0;

    // The group home header's button: loads the group home scene.
    virtual void ClickBackToGroupHome() = 0;

    // The game-over panel; null when the overlay was built without one.
    virtual GameOver* GameOverPanel() = 0;
    // The panel asks for the next news or promotion banner when it opens.
    virtual void CallToShowPromotion() = 0;

    // The hidden debug dialog: a tap on its hidden spot (it opens from the fifth), a line of
    // progress notes, and emptying the notes when a new content check starts.
    virtual void ClickOnHidenDebug() = 0;
    virtual void NoteToDebugDialolg(const std::string& dbn) = 0;
    virtual void ClearDebugNotes() = 0;

    // Shows only the no-more-level dialog; its reset button later calls `rMess` by name on
    // `theSender` (held weakly: a sender whose scene is gone receives nothing).
    virtual void CallShowDialogNoMoreLevel(eng::Object* theSender, std::string rMess) = 0;

    // The lives. TheLIFEManager switches their regeneration on and returns them (null while
    // none is attached); SwitchTheLifeManager sets the switch either way.
    virtual LifeManager* TheLIFEManager() = 0;
    virtual void SwitchTheLifeManager(bool lON) = 0;
    // The life manager attaches itself when it is made on the overlay's object: `enable` is
    // its regeneration switch, which the overlay sets from then on (null, null detaches).
    virtual void AttachLifeManager(LifeManager* manager, bool* enable) = 0;

protected:
    OverlayFace() = default;
    virtual ~OverlayFace();
    OverlayFace(const OverlayFace&) = delete;
    OverlayFace& operator=(const OverlayFace&) = delete;
    // The shell's overlay makes itself the instance when it starts and leaves when it goes.
    static void SetInstance(OverlayFace* overlay) { instance_ = overlay; }

private:
    static inline OverlayFace* instance_ = nullptr;
};

// The connectivity probe of the persistent object "CONNECTION_CHECKER".
class ConnectivityFace {
public:
    // The probe on the persistent object, or null when there is none.
    static ConnectivityFace* Find(eng::Engine& engine);

    // Starts a check; when it ends, `theMSG` is called by name on `theGO` with one bool, true
    // when the internet is reachable. A second request replaces the first requester.
    virtual void LetCheckInternetConnection(eng::Object* theGO, std::string theMSG) = 0;

protected:
    ConnectivityFace() = default;
    virtual ~ConnectivityFace();
};
