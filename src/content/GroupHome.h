#pragma once
// The group home scene's controller ("Group"): the screen of one joined group.
//
// When the scene starts it binds itself to the current group's manager as its view, starts
// the manager's home start process (versions, files, download, loading) behind the loading
// view, and once the content is loaded shows the banner, plays one of the group's songs and
// offers the group's games by kind. It also holds the info dialog (manual update check, the
// download of a pending update, leaving the fandom) and saving a reward photo to the gallery.
//
// Every widget below is set by the scene builder (GroupHomeScene.cpp); a field left null is
// skipped.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/GroupContentView.h"
#include "platform/gfx/Picture.h"
#include "platform/scene/Component.h"

namespace eng {
class AudioPlayer;
class Bundle;
class Image;
class Object;
class OpacityGroup;
class TextLabel;
}  // namespace eng

class GroupHome;
class GroupManager;
class SettingsPanel;

// One game entry of the group home: an icon card that starts its game when tapped.
class GroupGameItem : public eng::Component {
public:
    eng::Image* myGameIcon = nullptr;
    int myGameType = 0;  // kind: 0 Action, 1 Art, 2 Puzzle, 3 Multi
    int myOrder = 0;     // order number within the kind
    GroupHome* theHOME = nullptr;
    bool imPlayable = true;
    // The entry's whole group of widgets; drawn at 0.3 when the game is not playable.
    eng::OpacityGroup* myGroup = nullptr;

    static constexpr float kUnavailableAlpha = 0.3f;

    void SetMeUp(GroupHome* _GH, int theGameType, int theOrd, eng::PictureRef theSPR, bool avai);
    // A playable entry starts its game; one that is not says the game comes later.
    void PickMe();
    // "NOT AVAILABLE YET": the game is not in this build.
    static void ShowNotAvailable();
};

class GroupHome : public GroupContentView {
public:
    GroupManager* theMANAGER = nullptr;
    eng::Object* _MNGObj = nullptr;

    // ---- loading view ----
    eng::Object* _LoadingDialog = nullptr;
    eng::TextLabel* _LDText = nullptr;
    eng::Image* _DLProgress = nullptr;      // filled horizontally
    eng::Object* _DLProgressBar = nullptr;  // the bar's track, shown with the fill
    eng::Image* _LDLogo = nullptr;          // the group's catalogue logo, known from the start

    // ---- info dialog (the no-update notice is GroupContentView::_InfoNoUpdate) ----
    eng::Object* _InfoDialog = nullptr;
    SettingsPanel* _Settings = nullptr;  // over the home, from its gear button
    eng::Object* _InfoUpdateAvai = nullptr;
    eng::Image* _InfoLogo = nullptr;
    eng::TextLabel* _InfoGroupName = nullptr;
    eng::TextLabel* _InfoFandomName = nullptr;
    eng::TextLabel* _InfoStats = nullptr;

    // ---- the home ----
    eng::Object* _HomeContent = nullptr;  // banner, names and game list: hidden until loaded
    eng::Image* _GRGraphicBanner = nullptr;
    eng::TextLabel* _TxtGroupName = nullptr;
    eng::TextLabel* _TxtFandomName = nullptr;
    eng::TextLabel* _TxtNowPlaying = nullptr;
    eng::AudioPlayer* aPLAYER = nullptr;  // on the home object, taken when the scene starts

    // ---- daily missions: the layer, its reward view and the photo shown (AddMissionLayer) ----
    eng::Object* _DM_Group = nullptr;
    eng::Object* _DM_RewardCTN = nullptr;
    eng::Image* _DM_ViewingReward = nullptr;

    // ---- game entries and their icons, by kind; index = order number ----
    std::vector<GroupGameItem*> _GItems_Action, _GItems_Music, _GItems_Puzzle, _GItems_Multi;
    std::vector<eng::PictureRef> _ICAction, _ICArt, _ICPuzzle, _ICMulti;

    // Songs needed by each Art game, by order number (from the game roster).
    std::vector<int> _NumberOfSongsRequiredByGameID;

    void OnCreate() override;
    void OnStart() override;
    // The back key closes the open dialog, else leads to the home scene as the header does.
    void OnUpdate() override;

    // ---- what the content process asks to show ----
    void ShowTheLoading(const std::string& lText) override;
    void ShowDownloadProgress(float per) override;
    void ShowTheHome() override;
    // The home's song is still being decoded (on a worker): it starts once it is.
    bool songLoading() const { return _SongTask.IsRunning(); }

    // ---- buttons ----
    void ClickShowInfoDialog();
    void ClickCloseInfoDialog();
    void ClickCheckUpdateManually();
    void ClickDownloadUpdate();
    void ClickLeaveFandom();
    void PickAGame(int gType, int gOrder);
    // Writes the photo on show on a worker; its dialog shows once the file is written.
    void ClickSaveReward();
    bool savingReward() const { return _SaveTask.IsRunning(); }
    void ForDebugCallShow();

    // The scene a game entry starts: _SCN_PrefixGameSceneName[gType] + gOrder.
    static std::string GameSceneName(int gType, int gOrder);

private:
    void InitGameItems();
    void PopUpConfirmLeaveGroup(int button);
    eng::FrameTask RunSaveReward(eng::PictureRef photo, std::string name);
    void SaveImageCallback(bool ok, const std::string& error);
    void FillGroupTexts();
    eng::FrameTask PlayTheSong(std::shared_ptr<eng::Bundle> songs, int index);
    eng::FrameTask RenderLabelsAhead();
    eng::TaskHandle _SongTask, _SaveTask;
};
