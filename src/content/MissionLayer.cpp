/*
 * Drives the daily-mission layer and builds its widgets. A tap on the mission button fills the
 * list from the current group's manager; tapping a slot then either starts its game through
 * pickAGame or, once completed, opens the reward view. That view is filled by a coroutine that
 * tries the copy kept in the data folder first and cloud storage second, with file reading and
 * decoding on workers. The coroutines share generation_: each new load or a close raises it, and
 * an older load that wakes to a different number leaves without touching the widgets. The Build
 * functions must have set the widget pointers before the list or the reward view can show
 * anything.
 */
#include "content/MissionLayer.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "content/AGroup.h"
#include "content/GroupHome.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "core/ScreenLook.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/net/CloudStorage.h"
#include "platform/net/Web.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Tween.h"
#include "platform/scene/Workers.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PictureCodec.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Gallery.h"
#include "platform/system/Settings.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiBuild.h"

namespace palette = eng::palette;
namespace ui = eng::ui;
using eng::Color;
using eng::Vec2;

namespace {

void SetShown(eng::Object* o, bool on) {
    if (o) o->SetActive(on);
}

// "1_2" -> {1, 2}; false when the id is not of that form.
bool SplitGameId(const std::string& id, int& kind, int& order) {
    // The separator needs at least one character on each side, so "_2", "1_" and "12" are refused
    // here, before any number is read.
    const size_t cut = id.find('_');
    if (cut == std::string::npos || cut == 0 || cut + 1 >= id.size()) return false;
    try {
        size_t used = 0;
        kind = std::stoi(id.substr(0, cut), &used);
        // stoi stops at the first character that is no digit, so the count of characters read must
        // match the whole part: "1x_2" reads one of two and is refused, and so is "1_2_3", where
        // "2_3" yields only one. Text without digits and numbers too large for an int throw and
        // end in the catch. On false, kind and order may already hold half a result, so callers
        // look at them only after true.
        if (used != cut) return false;
        order = std::stoi(id.substr(cut + 1), &used);
        return used == id.size() - cut - 1 && kind >= 0 && order >= 0;
    } catch (...) {
        return false;
    }
}

}  // namespace

// ---- behaviour ----

GroupManager* MissionLayer::Manager() const {
    return GroupPool::CurrentGroupManager(engine());
}

// Only the sizes of the two icon lists are handed over, as the number of games of each kind. The
// list pointers must be bound before the scene starts, since an unbound one counts as zero games.
void MissionLayer::OnStart() {
    // Before the content process gets going: the day's missions only need the game list.
    if (GroupManager* m = Manager())
        m->PrepareTodayMission(_ICAction ? int(_ICAction->size()) : 0,
                               _ICArt ? int(_ICArt->size()) : 0);
}

// Every opening redraws all slots from the manager, so a mission completed since the last view
// shows at once. ClickCloseReward comes through here too, which is why the reward view is hidden
// first. Without a manager the slots are drawn as open, with no text and no icon.
void MissionLayer::ShowTheMissionDialog() {
    SetShown(_DM_Group, true);
    SetShown(_DM_RewardCTN, false);
    SetShown(_DM_Dialog, true);
    GroupManager* m = Manager();
    for (int k = 0; k < kSlots; ++k) {
        eng::Image* icon = _DM_MIcon[size_t(k)];
        const bool done = m && m->myCompletion[size_t(k)];
        int kind = 0, order = 0;
        const bool named = m && SplitGameId(m->myMissionGameID[size_t(k)], kind, order);
        if (eng::TextLabel* status = _DM_MStatus[size_t(k)]) {
            // Kind 1 is worded as a music game and every other kind as an action game, the same
            // split that picks the icon list below. An id of "1_4" thus says "music" and takes
            // _ICArt[4], while "0_4" says "action" and takes _ICAction[4].
            status->text = done    ? "DONE! Tap to see your photo"
                           : named ? std::string("Win 2 stars in this ") +
                                         (kind == 1 ? "music" : "action") + " game"
                                   : "";
        }
        // The status text is set before this test, so a slot without an icon widget still gets its
        // wording.
        if (!icon) continue;
        if (done) {
            icon->picture = _CompletedIcon;
            icon->color = _DM_IColor[1];
            continue;
        }
        // Cleared first, so that an id that cannot be read, or an order beyond the icon list,
        // leaves an empty icon rather than the check mark or game of an earlier view.
        icon->picture = nullptr;
        if (named) {
            const std::vector<eng::PictureRef>* icons = kind == 1 ? _ICArt : _ICAction;
            if (icons && size_t(order) < icons->size()) icon->picture = (*icons)[size_t(order)];
        }
        icon->color = _DM_IColor[0];
    }
}

void MissionLayer::ClickCloseMissions() {
    SetShown(_DM_Group, false);
}

void MissionLayer::ClickBTNMission(int bid) {
    GroupManager* m = Manager();
    // The casts to size_t below rely on this range check: a negative bid would turn into a huge
    // index.
    if (!m || bid < 0 || bid >= kSlots) return;
    if (m->myCompletion[size_t(bid)]) {
        // The raised number is passed along as the load's own copy. Any load still waiting holds a
        // smaller one and ends at its next comparison, so the last tapped slot is the one that
        // gets shown.
        rewardTask_ = StartTask(RunLoadMissionReward(bid, ++generation_));
        return;
    }
    int kind = 0, order = 0;
    // A slot whose id has no readable game does nothing when tapped; its status line is empty as
    // well.
    if (!SplitGameId(m->myMissionGameID[size_t(bid)], kind, order)) return;
    if (pickAGame) pickAGame(kind, order);
}

void MissionLayer::ClickCloseReward() {
    ++generation_;  // a photo still on its way is no longer wanted
    ShowTheMissionDialog();
}

void MissionLayer::ClickRetryReward() {
    // rewardSlot_ is -1 until a first load has run, so there is nothing to retry before that. The
    // retry is a full new load with its own generation, starting again at the kept copy.
    if (rewardSlot_ >= 0) rewardTask_ = StartTask(RunLoadMissionReward(rewardSlot_, ++generation_));
}

void MissionLayer::ShowRewardState(RewardState state) {
    rewardState_ = state;
    SetShown(_DM_RewardSpinner, state == RewardState::Loading);
    SetShown(_DM_RewardRetry, state == RewardState::Failed);
    if (_DM_RewardStatus) {
        // Indexed by the enum's value, so these texts must stay in the order Loading, NoPhoto,
        // Failed; a new state needs a text at the same position.
        static const char* const kTexts[] = {"LOADING PHOTO", "NO PHOTO FOR THIS FANDOM YET",
                                             "THE PHOTO DID NOT LOAD"};
        _DM_RewardStatus->text = kTexts[int(state)];
    }
}

namespace {
// A photo kept from an earlier view, or nothing (a damaged copy is removed). On a worker.
eng::PictureRef KeptPhoto(const std::string& path) {
    // A missing or empty file counts as not kept, and nothing is deleted then. Only a file with
    // content that fails to read or decode is removed, so that the next view downloads it again
    // instead of failing on it for good.
    if (eng::FileSize(path) <= 0) return nullptr;
    auto bytes = eng::ReadBinaryFile(path);
    eng::PictureRef pic = bytes ? eng::DecodePicture(bytes->data(), bytes->size(), path) : nullptr;
    if (!pic) eng::DeleteFile(path);
    return pic;
}
}  // namespace

// Runs in two attempts, the kept file and then the download, and both end in KeptPhoto, so a
// downloaded file is checked exactly like an old one. After each co_await the generation is
// compared before any widget or field is touched, because the player may have closed the view or
// opened another slot meanwhile.
eng::FrameTask MissionLayer::RunLoadMissionReward(int mid, int generation) {
    rewardSlot_ = mid;
    SetShown(_DM_Group, true);
    SetShown(_DM_RewardCTN, true);
    SetShown(_DM_Dialog, false);
    SetShown(_DM_LoadingPhoto, true);
    SetShown(_DM_RPhoto ? &_DM_RPhoto->object() : nullptr, false);
    ShowRewardState(RewardState::Loading);
    // Dropped before loading starts, so a save tapped meanwhile reports that no photo has loaded
    // instead of saving the previous slot's picture.
    _DM_ViewingReward = nullptr;

    GroupManager* m = Manager();
    if (!m) co_return;
    if (!m->HasRewardPhotos()) {
        ShowRewardState(RewardState::NoPhoto);
        co_return;
    }
    const std::string link = m->ARewardLinkForYou(mid);
    // Kept in the data folder at its storage path, so it opens again offline.
    const std::optional<std::string> kept = eng::DataPath(link);
    eng::Workers& workers = engine().service<eng::Workers>();
    eng::PictureRef picture;
    if (kept) {
        // The job takes its own copy of the path, so it does not depend on this coroutine's locals
        // while it runs on a worker.
        auto opened = workers.Run([path = *kept] { return KeptPhoto(path); });
        co_await opened;
        if (generation != generation_) co_return;
        picture = opened->result();
    }
    if (!picture) {
        const std::string reference = MyContanst::_FBFolderOfGroups + "/" + link;
        if (MyUtilities::RunningOnWindowsEditor())
            MyUtilities::_DebugOnEditor("_PStorage = " + reference);
        std::shared_ptr<eng::CloudStorage> storage = m->_STORAGE.storage;
        if (!storage)
            storage = std::make_shared<eng::CloudStorage>(eng::CurrentSettings().cloudStorage);
        eng::StorageRequestRef address = storage->GetDownloadUrl(reference);
        co_await address;
        // The slot keeps its photo, so TRY AGAIN or a later view asks for the same one.
        if (generation != generation_) co_return;
        // Three things are needed before a download: an address, a path in the data folder, and
        // the folders leading to that path. The test of kept also guards the dereference in the
        // download call below.
        if (!address->succeeded() || !kept ||
            !eng::MakeFolders(std::filesystem::path(*kept).parent_path().string())) {
            eng::log::Warn("missions", "no address or place for the reward photo: " +
                                           (address->succeeded() ? link : address->error()));
            ShowRewardState(RewardState::Failed);
            co_return;
        }
        eng::WebRequestRef photo = engine().service<eng::Web>().GetToFile(address->url(), *kept);
        co_await photo;
        if (generation != generation_) co_return;
        if (photo->succeeded()) {
            // A download can succeed and still deliver something that is no picture. Decoding it
            // through KeptPhoto deletes such a file, so TRY AGAIN fetches a new one.
            auto opened = workers.Run([path = *kept] { return KeptPhoto(path); });
            co_await opened;
            if (generation != generation_) co_return;
            picture = opened->result();
        }
        if (!picture) {
            eng::log::Warn("missions", "the reward photo did not load: " +
                                           (photo->succeeded() ? "not a picture" : photo->error()));
            ShowRewardState(RewardState::Failed);
            co_return;
        }
    }

    _DM_ViewingReward = picture;
    if (_DM_RPhoto) {
        auto* rt = _DM_RPhoto->object().get<eng::RectTransform>();
        // The current height is the fixed measure, and the width follows from it: at height 800, a
        // picture of 900 by 1200 gets a width of 600, and one of 1200 by 800 a width of 1200.
        // Since only the width changes, repeated loads start from the same height. A picture of
        // height zero keeps the old size, which avoids a division by zero.
        const float h = rt->size().y;
        const eng::Picture& p = *_DM_ViewingReward;
        rt->SetPivot({0.5f, 0.5f});
        if (p.height() > 0) rt->SetSize({h * float(p.width()) / float(p.height()), h});
        _DM_RPhoto->picture = _DM_ViewingReward;
        _DM_RPhoto->type = eng::ImageType::Simple;
        _DM_RPhoto->object().SetActive(true);
    }
    // Hides the spinner, status line and retry button together, as they are children of this
    // object. It happens only on success; in the other end states the object stays visible to
    // carry the message.
    SetShown(_DM_LoadingPhoto, false);
}

void MissionLayer::ClickSaveReward() {
    // One save at a time (the button takes no taps meanwhile; this is for other callers).
    if (savingReward()) return;
    MyUtilities::CheckAndRequestAndroidPermission();  // asks, and does not wait for the answer
    if (!_DM_ViewingReward) {
        SaveImageCallback(false, "no reward photo has loaded");
        return;
    }
    const GroupManager* m = Manager();
    saveTask_ =
        StartTask(RunSaveReward(_DM_ViewingReward, RewardPhotoName(m ? m->_BasicInfo : nullptr)));
}

// Both parameters are taken by value because a coroutine keeps them in its frame across the wait;
// references could point at things that are gone by then.
eng::FrameTask MissionLayer::RunSaveReward(eng::PictureRef photo, std::string name) {
    ShowSaving(true);
    // The job shares the photo, so another photo shown meanwhile changes nothing of it.
    auto saved = eng::SaveToGalleryAsync(engine().service<eng::Workers>(), std::move(photo),
                                         std::move(name));
    co_await saved;
    ShowSaving(false);
    const eng::GallerySaveResult& r = saved->result();
    SaveImageCallback(r.ok, r.error);
}

// Called in pairs around the wait in RunSaveReward. The button is disabled for the whole save, and
// its label returns to the text BuildRewardView gave it, so the two texts must be changed
// together.
void MissionLayer::ShowSaving(bool saving) {
    if (!_DM_SaveButton) return;
    _DM_SaveButton->interactable = !saving;
    if (eng::TextLabel* t = look::LabelOf(*_DM_SaveButton))
        t->text = saving ? "SAVING..." : "SAVE TO GALLERY";
}

void MissionLayer::SaveImageCallback(bool ok, const std::string& error) {
    if (ok) {
        eng::Dialogs::Show("Successful", "Saved in your gallery");
        return;
    }
    eng::log::Warn("missions", "saving the reward photo failed: " + error);
    eng::Dialogs::Show("Error", "Got error when saving photo. Please try again");
}

// ---- look ----

namespace {

eng::PictureRef Card(int w, int h, float detail = 0.6f) {
    return look::CardPicture(w, h, 44, detail);
}

eng::PictureRef RowPicture(int w, int h) {
    eng::PanelStyle s;
    s.radius = 36;
    s.fill = palette::kSecondaryTop;
    s.fillBottom = palette::kSecondaryBottom;
    s.border = palette::kSecondaryBorder;
    s.borderWidth = 3;
    return eng::SpriteFactory::Panel(w, h, s);
}

eng::Button& Pill(ui::Parent parent, std::string name, const ui::Place& place, bool primary,
                  std::string label) {
    eng::Button& b = look::Pill(parent, std::move(name), place, primary, std::move(label), 46);
    if (eng::TextLabel* t = look::LabelOf(b)) {
        // The save button's label changes at run time, so the text is kept on one line and shrinks
        // to the button instead of wrapping.
        t->wrap = false;
        t->shrinkToFit = true;
    }
    return b;
}

using look::Line;
using look::RoundButton;

// A veil that takes every tap, a soft shadow and a card in the middle.
eng::Image& DialogCard(eng::Object& container, Vec2 size) {
    ui::MakePanel(container, "Veil", ui::Place::Fill(), palette::kVeil);
    ui::MakePanel(container, "Shadow", ui::Place::Centre(size + Vec2{40, 40}, {0, -14}),
                  palette::kShadow, eng::SpriteFactory::SoftPanel(480, 640, 40, 28))
        .raycastTarget = false;
    return ui::MakePanel(container, "Card", ui::Place::Centre(size), Color::White(),
                         Card(int(size.x), int(size.y)));
}

eng::Object& Container(eng::Object& parent, std::string name) {
    eng::Object& o = ui::MakeRect(parent, std::move(name), ui::Place::Fill()).object();
    // Built hidden: the group waits for the mission button, and of the two dialogs inside it one
    // is switched on while the other is switched off.
    o.SetActive(false);
    return o;
}

void BuildMissionList(eng::Object& group, MissionLayer& layer) {
    eng::Object& dialog = Container(group, "MissionDialog");
    layer._DM_Dialog = &dialog;
    eng::Image& card = DialogCard(dialog, {940, 1240});
    RoundButton(card, "MissionCloseButton", ui::Place::At({1, 1}, {110, 110}, {-30, -30}),
                eng::SpriteFactory::Cross(44), 0.4f)
        .onClick.Add([&layer] { layer.ClickCloseMissions(); });
    ui::MakePanel(card, "MissionTrophy", ui::Place::At({0.5f, 1}, {120, 120}, {0, -50}),
                  palette::kGold, eng::SpriteFactory::MakeIcon(eng::Icon::Trophy, 120))
        .raycastTarget = false;
    Line(card, "MissionTitle", "DAILY MISSIONS", 62, palette::kTitle,
         ui::Place::At({0.5f, 1}, {760, 90}, {0, -180}), true);
    Line(card, "MissionHint", "A new set every day. Each one wins a photo.", 36, palette::kLavender,
         ui::Place::At({0.5f, 1}, {820, 60}, {0, -265}), false);

    for (int k = 0; k < MissionLayer::kSlots; ++k) {
        // Rows are placed by their own height plus a gap of 36, so each is 266 lower than the one
        // before: offsets -360, -626 and -892. Raising kSlots would also need a taller card than
        // 1240.
        const Vec2 size{840, 230};
        eng::Button& row =
            ui::MakeButton(card, "Mission_" + std::to_string(k),
                           ui::Place::At({0.5f, 1}, size, {0, -360 - k * (size.y + 36)}),
                           Color::White(), RowPicture(int(size.x), int(size.y)));
        // k is captured by value because the loop variable is gone when the tap comes. The layer
        // is captured by reference and sits on the holder above these rows.
        row.onClick.Add([&layer, k] { layer.ClickBTNMission(k); });
        eng::Image& icon = ui::MakePanel(
            row, "MissionIcon", ui::Place::At({0, 0.5f}, {180, 180}, {26, 0}), Color::White());
        icon.preserveAspect = true;
        // The icon covers part of the row; without this it could take the tap meant for the row's
        // button.
        icon.raycastTarget = false;
        layer._DM_MIcon[size_t(k)] = &icon;
        layer._DM_MTitle[size_t(k)] =
            &Line(row, "MissionName", "MISSION " + std::to_string(k + 1), 48, palette::kText,
                  ui::Place::At({0, 1}, {500, 80}, {236, -36}), true, eng::Align::MiddleLeft);
        layer._DM_MStatus[size_t(k)] =
            &Line(row, "MissionStatus", "", 34, palette::kSoftPink,
                  ui::Place::At({0, 0}, {500, 70}, {236, 40}), false, eng::Align::MiddleLeft);
        ui::MakePanel(row, "Go", ui::Place::At({1, 0.5f}, {56, 56}, {-30, 0}), palette::kLavender,
                      eng::SpriteFactory::Arrow(56, eng::Direction::Right))
            .raycastTarget = false;
    }
}

void BuildRewardView(eng::Object& group, MissionLayer& layer) {
    eng::Object& reward = Container(group, "MissionReward");
    layer._DM_RewardCTN = &reward;
    eng::Image& card = DialogCard(reward, {940, 1400});
    Line(card, "RewardTitle", "YOUR REWARD", 58, palette::kTitle,
         ui::Place::At({0.5f, 1}, {760, 90}, {0, -50}), true);

    // The photo keeps this height; its width follows the picture.
    eng::Image& photo = ui::MakePanel(card, "RewardPhoto",
                                      ui::Place::At({0.5f, 1}, {600, 800}, {0, -560}, {0.5f, 0.5f}),
                                      Color::White());
    photo.raycastTarget = false;
    // Hidden until a load ends with a picture. The centre pivot in the placement lets the width
    // change evenly to both sides, so the photo stays in the middle of the card.
    photo.object().SetActive(false);
    layer._DM_RPhoto = &photo;

    eng::Object& loading =
        ui::MakeRect(card, "RewardLoading",
                     ui::Place::At({0.5f, 1}, {600, 800}, {0, -560}, {0.5f, 0.5f}))
            .object();
    ui::MakePanel(loading, "Track", ui::Place::Centre({200, 200}, {0, 60}),
                  palette::kLavender.WithAlpha(0.25f), eng::SpriteFactory::Ring(200, 14))
        .raycastTarget = false;
    eng::Image& spinner = ui::MakePanel(loading, "Spinner", ui::Place::Centre({200, 200}, {0, 60}),
                                        palette::kPink, eng::SpriteFactory::Ring(200, 14));
    // A ring filled to 0.28 is an arc of about 101 degrees, drawn over the faint full ring of the
    // same size. Linear easing keeps the speed even, so no stop is seen where one turn ends and
    // the next begins.
    spinner.type = eng::ImageType::Filled;
    spinner.fillMethod = eng::FillMethod::Radial360;
    spinner.fillAmount = 0.28f;
    spinner.raycastTarget = false;
    eng::LocalRotateTo(spinner.object(), -360, 1.1f).SetEase(eng::Ease::Linear).SetLoops(-1);
    ui::MakePanel(loading, "Photo", ui::Place::Centre({76, 76}, {0, 60}), palette::kSoftPink,
                  eng::SpriteFactory::MakeIcon(eng::Icon::Photo, 76))
        .raycastTarget = false;
    layer._DM_RewardStatus = &Line(loading, "LoadingText", "LOADING PHOTO", 40, palette::kText,
                                   ui::Place::Centre({600, 70}, {0, -110}), true);
    // Spinner and retry button are stored apart from their parent so ShowRewardState can switch
    // them singly, while the ring behind, the photo icon and the status line stay for all three
    // states.
    layer._DM_RewardSpinner = &spinner.object();
    eng::Button& retry = Pill(loading, "RetryRewardButton",
                              ui::Place::Centre({420, 110}, {0, -240}), true, "TRY AGAIN");
    retry.onClick.Add([&layer] { layer.ClickRetryReward(); });
    layer._DM_RewardRetry = &retry.object();
    layer._DM_RewardRetry->SetActive(false);
    layer._DM_LoadingPhoto = &loading;

    // This button belongs to the card and not to the loading group, so it can be tapped while no
    // photo is on show; ClickSaveReward answers that case with the error dialog.
    eng::Button& save =
        Pill(card, "SaveRewardButton", ui::Place::At({0.5f, 0}, {620, 130}, {0, 190}), true,
             "SAVE TO GALLERY");
    save.onClick.Add([&layer] { layer.ClickSaveReward(); });
    layer._DM_SaveButton = &save;
    Pill(card, "CloseRewardButton", ui::Place::At({0.5f, 0}, {620, 110}, {0, 50}), false, "CLOSE")
        .onClick.Add([&layer] { layer.ClickCloseReward(); });
}

}  // namespace

MissionLayer& BuildMissionLayer(eng::Object& canvas, eng::Object* buttonSlot) {
    // The holder stays active so the layer starts with its scene; the group inside is hidden.
    eng::Object& holder = ui::MakeRect(canvas, "MissionLayer", ui::Place::Fill()).object();
    auto& layer = holder.add<MissionLayer>();
    layer._CompletedIcon = eng::SpriteFactory::Check(180);
    layer._DM_IColor = {Color::White(), palette::kRight};

    eng::Object& group = Container(holder, "DailyMissions");
    layer._DM_Group = &group;
    BuildMissionList(group, layer);
    BuildRewardView(group, layer);

    if (buttonSlot) {
        auto* slot = buttonSlot->get<eng::RectTransform>();
        // The smaller side keeps the button round and inside its slot: a slot of 200 by 140 gives
        // a diameter of 140. A slot without a RectTransform falls back to 130.
        const float d = slot ? std::min(slot->size().x, slot->size().y) : 130;
        eng::Button& button =
            RoundButton(*buttonSlot, "MissionButton", ui::Place::Centre({d, d}),
                        eng::SpriteFactory::MakeIcon(eng::Icon::Trophy, 72), 0.55f);
        // This button hangs in the caller's slot, outside the layer's own holder, and keeps a
        // reference to the layer, so the layer has to live as long as the button can be tapped.
        button.onClick.Add([&layer] { layer.ShowTheMissionDialog(); });
    }
    return layer;
}

MissionLayer& AddMissionLayer(eng::Object& canvas, eng::Object* buttonSlot, GroupHome& home) {
    MissionLayer& layer = BuildMissionLayer(canvas, buttonSlot);
    // Pointers into the home's own lists, not copies: icons the home fills in later are seen here
    // too. The home must therefore outlive the layer, also because pickAGame holds a reference to
    // it.
    layer._ICAction = &home._ICAction;
    layer._ICArt = &home._ICArt;
    layer.pickAGame = [&home](int gType, int gOrder) { home.PickAGame(gType, gOrder); };
    home._DM_Group = layer._DM_Group;
    home._DM_RewardCTN = layer._DM_RewardCTN;
    // The two fields share a name but not a meaning: the home's points at the image widget, while
    // the layer's own _DM_ViewingReward holds the loaded picture.
    home._DM_ViewingReward = layer._DM_RPhoto;
    return layer;
}
