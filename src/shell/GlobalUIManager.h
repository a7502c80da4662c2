#pragma once
// The overlay: one canvas made once at start-up, kept across scenes and drawn above every
// scene canvas (below the dialog layer). Scenes name the pieces they want in one call and the
// overlay shows exactly those.
//
// The persistent object "GLOBAL_UI" is made from MakeGlobalUITemplate; start-up keeps it
// across scenes and calls CallInit. The shell reaches it through Instance(); the layers below
// through the face it implements (core/OverlayFace.h), which also holds the element names.
#include <string>
#include <vector>

#include "core/OverlayFace.h"
#include "platform/gfx/Picture.h"
#include "platform/scene/Component.h"
#include "platform/scene/FrameTask.h"
#include "platform/scene/Object.h"
#include "shell/FeedItems.h"

namespace eng {
class Engine;
class TextLabel;
}  // namespace eng

class GlobalUIManager : public eng::Component, public OverlayFace {
public:
    // Null until the life manager attaches itself (AttachLifeManager).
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

    // ---- the news and promotion banners of the game-over panel ----
    int _MyAdsShowCount = 0;  // game-overs so far in this run
    bool _initedCross = false;
    std::vector<CrossItem> _CrosData;
    std::vector<eng::PictureRef> _CRPhotos;  // a slot is null until its poster arrived
    int _ShowCRCount = 0;                    // the promotion to show next
    bool _initedNews = false;
    std::vector<DataItem> _NewsData;
    std::vector<eng::PictureRef> _NewsPhotos;  // a slot is null until its thumbnail arrived
    int _ShowNewsCount = 0;                    // the post to show next
    // Both requests' addresses: the configured feeds with their queries (set by CallInit).
    std::string _EndPointURL;
    std::string webServiceUrl;  // ends in "self="
    static inline const std::string mySelf = "velvetorchard";
    static inline const std::string _CRKeyShow = "CrossPromotionShowCount";

    // The live overlay, or null before start-up made it.
    static GlobalUIManager* Instance();

    // Finds the game-over controller on the overlay's own tree; once a group has been joined
    // in an earlier run, starts the news and promotion fetches.
    void CallInit();

    // ---- the face (see core/OverlayFace.h) ----
    using OverlayFace::UIGlobalElementToShow;
    void UIGlobalElementToShow(const std::vector<std::string>* eNames) override;
    void ShowScoreHeaderValue(const std::string& sVAL) override;
    GameOver* GameOverPanel() override { return _GOverManager; }
    // Called on every game-over: every third one from the fourth on offers a promotion, the
    // others the next news post (skipped while its thumbnail has not arrived).
    void CallToShowPromotion() override;
    // The hidden debug spot: from the fifth tap on, the debug dialog shows.
    void ClickOnHidenDebug() override;
    void NoteToDebugDialolg(const std::string& dbn) override;
    void ClearDebugNotes() override;
    // Remembers who asked and which operation to call back, then shows only that dialog.
    void CallShowDialogNoMoreLevel(eng::Object* theSender, std::string rMess) override;
    LifeManager* TheLIFEManager() override;
    void SwitchTheLifeManager(bool lON) override;
    void AttachLifeManager(LifeManager* manager, bool* enable) override;

    void AllMyContainerToHide();
    // The switch as last set (kept here too, so it holds once a life manager attaches).
    bool lifeManagerEnabled() const { return _LifeEnabled; }
    void ClickResetPuzzleProgress();
    void ClickGoHome();
    void ClickBackToGroupHome() override;
    void CloseDebugDialog();

    // Whether CallInit found the player had joined a group in an earlier run (the feeds are
    // fetched only then).
    bool feedsWanted() const { return _FeedsWanted; }

    void OnCreate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

private:
    eng::FrameTask GetCrossData();
    eng::FrameTask GetNewsData();
    // Loads the picture of the item to be shown next into its slot.
    void LoadPhotoForNextCross();
    void LoadPhotoForNextNews();
    eng::FrameTask LoadPhoto(std::string url, std::vector<eng::PictureRef>* slots, int index);

    bool _LifeEnabled = false;
    bool* _LifeSwitch = nullptr;  // the attached life manager's regeneration switch
    bool _FeedsWanted = false;
};

// The overlay's object tree: a root "GLOBAL_UI" with a Canvas of sort order
// kGlobalUISortOrder and a GlobalUIManager whose fields point into it.
inline constexpr int kGlobalUISortOrder = 1000;
eng::Object& MakeGlobalUITemplate(eng::Engine& engine, eng::Object* parent = nullptr);
