#include "shell/HomeControl.h"

#include <locale>

#include "content/GroupPool.h"
#include "content/pack/LocalCloud.h"
#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "core/PlayerSettings.h"
#include "core/SettingsPanel.h"
#include "core/SoundManager.h"
#include "economy/AdsNetwork.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Log.h"
#include "platform/scene/Workers.h"
#include "platform/storage/Bundle.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Dialogs.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "shell/HomeBirthday.h"
#include "shell/HomeFandoms.h"
#include "shell/HomeHoroscope.h"

namespace {
constexpr const char* kTag = "home";

// Held by the engine: a warm-up still running when the game ends is on the engine's workers,
// whose end waits for it (one left running past main would meet destroyed statics).
struct SoundWarmUp : eng::Service {
    explicit SoundWarmUp(eng::Engine&) {}
    eng::JobRef<bool> job;
};

void WaitForPrepared(eng::Engine& engine) {
    if (auto* warmUp = engine.findService<SoundWarmUp>(); warmUp && warmUp->job)
        engine.service<eng::Workers>().Finish(warmUp->job);
}
}  // namespace

void HomeControl::PrepareInBackground(eng::Engine& engine) {
    if (!MyVari::_CreatedGlobalObjects) GroupPool::PrefetchCatalogue(engine);
    SoundWarmUp& warmUp = engine.service<SoundWarmUp>();
    if (warmUp.job) return;
    warmUp.job = engine.service<eng::Workers>().Run([] {
        // The effects are made once per process and shared by every SoundManager.
        SoundManager effects;
        effects.UseBuiltInClips();
        return true;
    });
}

void HomeControl::OnStart() {
    StartTask(RunWhenStart());
}

void HomeControl::OnUpdate() {
    if (engine().input().backPressed()) ClickBackBTN();
    // Before the sound manager is made (the first start's loading, the policy) the M key is
    // the home's to answer.
    if (!SoundManager::Instance() && engine().input().keyDown(eng::Key::M))
        PlayerSettings::ToggleMute(engine());
}

eng::FrameTask HomeControl::RunWhenStart() {
    ready_ = false;
    CallAllContainerToBeHided(_Loading);
    // The frame given up here lets the loading cover appear before the steps below take up time.
    co_await eng::NextFrame();
    ApplyEngineSettings();
    MyVari::PreapareTheConvenience();
    co_await WaitForLocalCloud();
    TellIfProgressCannotBeSaved();
    // Without consent the task ends here with the policy dialog up and ready_ still false;
    // ClickAcceptGDPR starts RunInit instead.
    if (!CheckTheGDPR()) co_return;
    co_await RunInit();
}

bool HomeControl::BuildingLocalCloud() const {
    const auto* build = engine().findService<contentpack::LocalCloudBuild>();
    return build && build->running();
}

eng::FrameTask HomeControl::WaitForLocalCloud() {
    auto* build = engine().findService<contentpack::LocalCloudBuild>();
    if (!build || !build->state().started) co_return;
    if (_LoadingProgress) _LoadingProgress->SetActive(true);
    for (;;) {
        // One copy of the state per frame, so the bar, the words and the finished test agree with
        // each other even if the build moves on.
        const contentpack::LocalCloudBuild::State s = build->state();
        if (_LoadingBar) _LoadingBar->fillAmount = s.stage.fraction;
        if (_LoadingStage) _LoadingStage->text = contentpack::LocalCloudBuild::StageText(s.stage);
        if (s.finished) {
            // A failed build is reported but does not stop start-up: the loop ends and the caller
            // goes on.
            if (!s.ok) eng::Dialogs::Show("Oops!", kContentNotPrepared);
            break;
        }
        co_await eng::NextFrame();
    }
    if (_LoadingProgress) _LoadingProgress->SetActive(false);
}

void HomeControl::TellIfProgressCannotBeSaved() {
    // Once a process: the store was opened read-only (a full or read-only data folder).
    static bool told = false;
    if (told || !eng::Preferences::Default().readOnly()) return;
    told = true;
    eng::Dialogs::Show("Oops!", kProgressNotSaved);
}

void HomeControl::ApplyEngineSettings() {
    eng::Engine& e = engine();
    e.targetFrameRate = 60;
    e.service<eng::PhysicsWorld>().SetGravity({0, MyContanst::_DEF_GravityForce});
    e.timeScale = 1;
    // The player's loudness, mute and motion settings, as stored.
    PlayerSettings::Load().Apply(e);
    // Assets already taken from the bundles stay usable.
    e.service<eng::Bundles>().UnloadAll(false);
    // Numbers and dates are formatted the en-US way: a dot for decimals, no grouping.
    std::locale::global(std::locale::classic());
}

bool HomeControl::CheckTheGDPR() {
    // A key that was never written reads as 0 and brings up the dialog. ClickAcceptGDPR stores it
    // with SetBool, so this test relies on true being kept as 1.
    if (MyUtilities::GetSaveInt(MyContanst::_GDPRKey, 0) == 1) return true;
    CallAllContainerToBeHided(_GDPRDialog);
    return false;
}

void HomeControl::ClickAcceptGDPR() {
    MyUtilities::SetBool(MyContanst::_GDPRKey, true);
    MyUtilities::UpdateSaveMoment(MyContanst::_DateTimeOfFirstOpenKey, UtcMoment::Now());
    MyUtilities::UpdateSaveString(MyContanst::_UpdateAppCheckDateKey,
                                  MyUtilities::GetStringDate(0));
    // The tracking question belongs to iOS alone, and its answer is not used; there is no
    // iOS build yet, so nothing is asked here.
    StartTask(RunInit());
}

void HomeControl::CreateThePersistentObjects() {
    eng::Engine& e = engine();
    // The overlay's art (headers, the game-over panel, lives, dialogs) is shown only later:
    // the workers paint it, not the loading view's frame.
    eng::SpriteFactory::PaintAhead paintAhead(e.service<eng::Workers>());
    auto make = [&e](const eng::Template& t, const std::string& name) -> eng::Object* {
        if (!t) {
            eng::log::Error(kTag, "no template for " + name);
            return nullptr;
        }
        eng::Object& o = e.Instantiate(t);
        o.SetName(name);
        e.KeepAcrossScenes(o);
        return &o;
    };
    if (eng::Object* o = make(_PRFAds, MyContanst::_GLBNameForADSObject))
        if (auto* ads = o->get<AdsNetwork>()) ads->CallInit();
    if (eng::Object* o = make(_PRFGroupPool, MyContanst::_GLBNameForGroupPool))
        if (auto* pool = o->get<GroupPool>()) pool->CallInit();
    WaitForPrepared(e);
    if (eng::Object* o = make(_PRFSoundManager, MyContanst::_GLBNameForSoundManager))
        if (auto* sound = o->get<SoundManager>()) sound->CallInit();
    if (eng::Object* o = make(_PRFGLobalUI, MyContanst::_GLBNameForCanvas))
        if (auto* overlay = o->get<GlobalUIManager>()) overlay->CallInit();
    make(_PRFNetworkCheck, MyContanst::_GLBNameForNetworkCheck);
    MyVari::_CreatedGlobalObjects = true;
}

eng::FrameTask HomeControl::RunInit() {
    ready_ = false;
    CallAllContainerToBeHided(_Loading);
    co_await eng::NextFrame();

    eng::Object* poolObject = nullptr;
    // On the first start the flag is false, so the objects are made and then looked up. On a later
    // return home the flag is true, the pool is found and the creation is skipped, which avoids a
    // second set.
    if (MyVari::_CreatedGlobalObjects) {
        poolObject = engine().FindIncludingInactive(MyContanst::_GLBNameForGroupPool);
        // Only a new engine in the same process (tools, benchmarks) gets here.
        if (!poolObject) eng::log::Warn(kTag, "the persistent objects are gone; making them again");
    }
    if (!poolObject) {
        CreateThePersistentObjects();
        poolObject = engine().FindIncludingInactive(MyContanst::_GLBNameForGroupPool);
    }
    co_await eng::NextFrame();

    _PoolOfGroups = poolObject ? poolObject->get<GroupPool>() : nullptr;
    // Without a pool the task gives up with the loading cover still shown and ready_ false.
    if (!_PoolOfGroups) {
        eng::log::Error(kTag, "no group pool; the home scene cannot show its lists");
        co_return;
    }
    if (_Fandoms) _Fandoms->SetUpForMainMenu(*_PoolOfGroups);
    if (_JoinedEmptyHint)
        _JoinedEmptyHint->SetActive(!_JoinedContentOBJ || _JoinedContentOBJ->childCount() == 0);

    CallAllContainerToBeHided();
    if (MyVari::_FANDOM_JoinedAmount <= 0)
        LetShowAllFandom();
    else
        ShowTheMainMenu();
    ready_ = true;
}

void HomeControl::ShowTheMainMenu() {
    CallAllContainerToBeHided(_CTNMainMenu);
    if (GlobalUIManager* overlay = GlobalUIManager::Instance()) {
        overlay->SwitchTheLifeManager(false);
        overlay->UIGlobalElementToShow(nullptr);
    }
}

void HomeControl::LetShowAllFandom() {
    if (_Fandoms) _Fandoms->ShowAllTheFandoms();
}

void HomeControl::LetsGoToAScence(const std::string& scn) {
    StartTask(RunGoToScene(scn));
}

// The scene name is taken by value because the task outlives the call: after the frame's wait the
// caller's string may be gone.
eng::FrameTask HomeControl::RunGoToScene(std::string scn) {
    CallAllContainerToBeHided(_Loading);
    co_await eng::NextFrame();
    MyUtilities::ToAScene(scn);
}

bool HomeControl::Shown(const eng::Object* o) const {
    return o && o->activeSelf();
}

// The first matching branch wins, so the order runs from the innermost view outwards. Settings
// comes before the main menu, or the key would quit with the panel open, and the horoscope's
// detail comes before its list because shown() is true for both. On the policy dialog or the
// loading cover no branch matches and the key does nothing, apart from the build case.
void HomeControl::ClickBackBTN() {
    // The first start's build is called off as the engine goes; the next start builds again.
    if (BuildingLocalCloud()) {
        engine().Quit();
        return;
    }
    if (_Settings && _Settings->shown()) {
        _Settings->Close();
        return;
    }
    if (Shown(_CTNMainMenu)) {
        engine().Quit();
        return;
    }
    if (Shown(_CTNQuiz)) {
        LetShowAllFandom();
        return;
    }
    if (_Horoscope && _Horoscope->showingDetail()) {
        _Horoscope->BackToList();
        return;
    }
    if (_Horoscope && _Horoscope->shown()) {
        _Horoscope->ClosePanel();
        return;
    }
    if (Shown(_CTNAllFandom) || (_BirthdayManager && Shown(_BirthdayManager->_MyDialog)))
        ShowTheMainMenu();
}

void HomeControl::CallAllContainerToBeHided(eng::Object* objToShow) {
    eng::Object* containers[] = {_Loading,
                                 _CTNMainMenu,
                                 _CTNAllFandom,
                                 _GDPRDialog,
                                 _CTNQuiz,
                                 _BirthdayManager ? _BirthdayManager->_MyDialog : nullptr,
                                 _Horoscope ? _Horoscope->_MyPanel : nullptr};
    for (eng::Object* c : containers)
        if (c) c->SetActive(false);
    if (_Settings) _Settings->Close();
    if (objToShow) objToShow->SetActive(true);
}

void HomeControl::ForDebugCallShow() {
    if (GlobalUIManager* overlay = GlobalUIManager::Instance()) overlay->ClickOnHidenDebug();
}
