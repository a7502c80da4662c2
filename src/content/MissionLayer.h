#pragma once
// The group home's daily-mission layer: the mission button, the mission list with its three
// slots, and the reward view that downloads a completed slot's photo from cloud storage and
// saves it to the gallery.
//
//   AddMissionLayer(canvas, missionButtonSlot, groupHome);   // in the group home's builder
//
// When its scene starts the layer prepares the current group's missions for the day from the
// group home's Action and Art games; the manager is the group pool's current one, looked up
// at each use, so the layer never outlives what it points at.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/Picture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace eng {
class Button;
class Image;
class Object;
class TextLabel;
}  // namespace eng

class GroupHome;
class GroupManager;

class MissionLayer : public eng::Component {
public:
    static constexpr int kSlots = 3;

    eng::Object* _DM_Group = nullptr;         // the whole layer, hidden until the button is tapped
    eng::Object* _DM_Dialog = nullptr;        // the mission list
    eng::Object* _DM_RewardCTN = nullptr;     // the reward view
    eng::Object* _DM_LoadingPhoto = nullptr;  // spinner, status line and TRY AGAIN
    eng::TextLabel* _DM_RewardStatus = nullptr;
    eng::Object* _DM_RewardSpinner = nullptr;
    eng::Object* _DM_RewardRetry = nullptr;  // shown when the photo did not load
    std::array<eng::Image*, kSlots> _DM_MIcon{};
    std::array<eng::TextLabel*, kSlots> _DM_MTitle{};
    std::array<eng::TextLabel*, kSlots> _DM_MStatus{};
    eng::PictureRef _CompletedIcon;
    std::array<eng::Color, 2> _DM_IColor{};  // 0 open, 1 completed
    eng::Image* _DM_RPhoto = nullptr;
    eng::PictureRef _DM_ViewingReward;      // the photo on show; null until one has loaded
    eng::Button* _DM_SaveButton = nullptr;  // says SAVING and takes no taps while a save runs

    // The group home's game icons by order number (its _ICAction and _ICArt) and how a game
    // is started; set when the layer is added to a group home.
    const std::vector<eng::PictureRef>* _ICAction = nullptr;
    const std::vector<eng::PictureRef>* _ICArt = nullptr;
    std::function<void(int gType, int gOrder)> pickAGame;

    void OnStart() override;

    void ShowTheMissionDialog();
    void ClickCloseMissions();
    // Plays slot bid's game, or shows its reward once completed.
    void ClickBTNMission(int bid);
    void ClickCloseReward();
    // Loads the reward on show again after a failure.
    void ClickRetryReward();
    // Encodes and writes the photo on a worker; its dialog shows once the file is written.
    void ClickSaveReward();

    // The current group's manager; null outside a group.
    GroupManager* Manager() const;
    // A reward photo is on its way.
    bool rewardLoading() const { return rewardTask_.IsRunning(); }
    // What the reward view says while no photo is on show.
    enum class RewardState { Loading, NoPhoto, Failed };
    RewardState rewardState() const { return rewardState_; }
    // A reward photo is being written to the gallery.
    bool savingReward() const { return saveTask_.IsRunning(); }

private:
    eng::FrameTask RunLoadMissionReward(int mid, int generation);
    void ShowRewardState(RewardState state);
    eng::FrameTask RunSaveReward(eng::PictureRef photo, std::string name);
    void ShowSaving(bool saving);
    void SaveImageCallback(bool ok, const std::string& error);

    int generation_ = 0;   // a newer load ends an older one
    int rewardSlot_ = -1;  // the slot whose reward is on show
    RewardState rewardState_ = RewardState::Loading;
    eng::TaskHandle rewardTask_, saveTask_;
};

// Builds the layer on `canvas` (full screen, drawn where it is added) and its round mission
// button inside `buttonSlot` (when given). Nothing is bound: set the icon lists and
// pickAGame, or use AddMissionLayer.
MissionLayer& BuildMissionLayer(eng::Object& canvas, eng::Object* buttonSlot);
// The same, bound to a group home: its icons, its PickAGame, and its mission fields point at
// this layer's widgets (so it hides the layer when the home shows).
MissionLayer& AddMissionLayer(eng::Object& canvas, eng::Object* buttonSlot, GroupHome& home);
