#include "content/GroupPool.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <future>
#include <mutex>
#include <thread>

#include "content/AGroup.h"
#include "content/GroupManager.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "core/QuizHelper.h"
#include "core/SoundManager.h"
#include "platform/scene/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "shell/HomeBirthday.h"
#include "shell/HomeControl.h"

namespace {

constexpr const char* kTag = "catalogue";
const eng::Vec2 kJoinedItemSize{140, 140};

std::string UnlockKey(const std::string& gID) {
    return MyContanst::_UnlockFandomKeyPrefix + gID;
}

// Why a record cannot be used, or empty when it can.
std::string ProblemOf(const GroupInfo& g, const std::string& expectedId) {
    if (g.GroupID != expectedId) return "its GroupID is \"" + g.GroupID + "\"";
    if (int(g.EntranceQuiz.size()) < GroupPool::kQuestionsToJoin)
        return "it has " + std::to_string(g.EntranceQuiz.size()) + " quiz questions";
    for (const auto& q : g.EntranceQuiz)
        if (q.answerOptions.empty()) return "a quiz question has no options";
    return {};
}

}  // namespace

std::string GroupPool::GetStringIDOfAGroup(int gid) {
    return MyContanst::_PrefixNameGroup + MyUtilities::StringFromANumber(gid, 3);
}

GroupManager* GroupPool::CurrentGroupManager(eng::Engine& engine) {
    eng::Object* poolObject = engine.FindIncludingInactive(MyContanst::_GLBNameForGroupPool);
    GroupPool* pool = poolObject ? poolObject->get<GroupPool>() : nullptr;
    eng::Object* current = pool ? pool->_CurrentManager.get() : nullptr;
    return current ? current->get<GroupManager>() : nullptr;
}

int GroupPool::GroupNumberOf(const std::string& gID) {
    const std::string& prefix = MyContanst::_PrefixNameGroup;
    if (gID.size() <= prefix.size() || gID.compare(0, prefix.size(), prefix) != 0) return -1;
    int n = -1;
    const char* b = gID.data() + prefix.size();
    const char* e = gID.data() + gID.size();
    auto [end, ec] = std::from_chars(b, e, n);
    if (ec != std::errc() || end != e || n < 0 || n >= kGroups) return -1;
    return n;
}

namespace {

// Every record with its logo, read from the resource folder; the log names what is left out.
GroupPool::Catalogue ReadCatalogue() {
    GroupPool::Catalogue records;
    int read = 0;
    for (int n = 0; n < GroupPool::kGroups; ++n) {
        const std::string id = GroupPool::GetStringIDOfAGroup(n);
        const std::string path = "GroupJSON/" + id;
        auto text = eng::LoadResourceText(path);
        if (!text) {
            eng::log::Error(kTag, path + " is missing; " + id + " is left out of the lists");
            continue;
        }
        auto info = GroupInfo::FromJson(*text);
        if (!info) {
            eng::log::Error(kTag, path + " is malformed; " + id + " is left out of the lists");
            continue;
        }
        if (std::string why = ProblemOf(*info, id); !why.empty()) {
            eng::log::Error(
                kTag, path + " cannot be used (" + why + "); " + id + " is left out of the lists");
            continue;
        }
        records[size_t(n)] = std::move(*info);
        ++read;
    }
    // Decoding 29 pictures one after another is most of the catalogue's cost; each worker
    // fills the logos of whole records of its own, so nothing is shared.
    std::atomic<int> next{0};
    auto work = [&records, &next] {
        for (int n; (n = next.fetch_add(1)) < GroupPool::kGroups;)
            if (auto& g = records[size_t(n)]) g->CheckYourLogo();
    };
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < workers; ++i) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    if (read < GroupPool::kGroups)
        eng::log::Warn(kTag, std::to_string(read) + " of " + std::to_string(GroupPool::kGroups) +
                                 " catalogue records read");
    return records;
}

struct Prefetched {
    std::mutex mu;
    std::future<GroupPool::Catalogue> records;
    std::string folder;  // the resource folder it was read from
};
Prefetched& ThePrefetched() {
    static Prefetched p;
    return p;
}

}  // namespace

void GroupPool::PrefetchCatalogue() {
    Prefetched& p = ThePrefetched();
    std::lock_guard lock(p.mu);
    if (p.records.valid()) return;
    p.folder = eng::ResourceFolder();
    p.records = std::async(std::launch::async, ReadCatalogue);
}

void GroupPool::CallInit() {
    {
        Prefetched& p = ThePrefetched();
        std::lock_guard lock(p.mu);
        if (p.records.valid()) {
            Catalogue early = p.records.get();
            // A read of another folder (tests switch folders) is not this catalogue.
            if (p.folder == eng::ResourceFolder())
                _GroupsBasicInfo = std::move(early);
            else
                _GroupsBasicInfo = ReadCatalogue();
        } else {
            _GroupsBasicInfo = ReadCatalogue();
        }
    }
    _AllFandomItems = {};
    _AllFandomManagers = {};

    _ExclusiveAppLib.clear();
    for (const eng::ExclusiveApp& app : eng::CurrentSettings().exclusiveApps)
        _ExclusiveAppLib.push_back(app.groupId + kExclusiveSeparator + app.name +
                                   kExclusiveSeparator + app.androidStore + kExclusiveSeparator +
                                   app.iosStore);
}

std::vector<GroupInfo> GroupPool::LoadedInfos() const {
    std::vector<GroupInfo> out;
    for (const auto& g : _GroupsBasicInfo)
        if (g) out.push_back(*g);
    return out;
}

void GroupPool::SetUpForMainMenu() {
    if (!_MainControl) return;
    HomeControl& home = *_MainControl;
    _FScrollContent = home._FScrollContentOBJ ? home._FScrollContentOBJ->ref() : eng::ObjRef();

    if (HomeBirthday* birthdays = home._BirthdayManager) {
        birthdays->_GPool = this;
        birthdays->CheckFor(LoadedInfos());
    }

    int joined = 0;
    for (int n = 0; n < kGroups; ++n) {
        _AllFandomItems[size_t(n)] = {};
        // A fresh manager for the next pick of this group; the old one is never used again.
        if (eng::Object* old = _AllFandomManagers[size_t(n)].get()) engine().Destroy(*old);
        _AllFandomManagers[size_t(n)] = {};

        const auto& info = _GroupsBasicInfo[size_t(n)];
        if (!info || !_PRFFandomItem || !_FScrollContent) continue;
        eng::Object& item = engine().Instantiate(_PRFFandomItem, _FScrollContent.get());
        item.SetName("FANDOM ITEM " + std::to_string(n));
        if (auto* f = item.get<HomeFandomItem>())
            f->SetMeUp(this, info->GroupID, info->GroupLogo, info->FandomName);
        _AllFandomItems[size_t(n)] = item.ref();

        if (MyUtilities::GetBool(UnlockKey(info->GroupID), false) && home._JoinedContentOBJ) {
            eng::Object& copy = engine().Instantiate(_PRFFandomItem, home._JoinedContentOBJ);
            copy.SetName("JOINED ITEM " + std::to_string(n));
            if (auto* f = copy.get<HomeFandomItem>())
                f->SetMeUp(this, info->GroupID, info->GroupLogo, info->FandomName);
            if (auto* rt = copy.get<eng::RectTransform>()) rt->SetSize(kJoinedItemSize);
            ++joined;
        }
    }
    // Never lowered in a run: leaving a group keeps the home on the main menu until restart.
    MyVari::_FANDOM_JoinedAmount = std::max(MyVari::_FANDOM_JoinedAmount, joined);
}

void GroupPool::ShowAllTheFandoms() {
    if (!_MainControl) return;
    _MainControl->CallAllContainerToBeHided(_MainControl->_CTNAllFandom);
    if (_MainControl->_FListBackBTN)
        _MainControl->_FListBackBTN->SetActive(MyVari::_FANDOM_JoinedAmount > 0);
}

eng::Object* GroupPool::GetTheManagerByID(const std::string& theFID) {
    const int n = GroupNumberOf(theFID);
    if (n < 0 || !_GroupsBasicInfo[size_t(n)]) {
        eng::log::Warn(kTag, "no readable record for '" + theFID + "'");
        return nullptr;
    }
    const GroupInfo& info = *_GroupsBasicInfo[size_t(n)];
    _UnlockQuiz = info.EntranceQuiz;
    if (!_AllFandomManagers[size_t(n)] && _PRFFandomManager) {
        eng::Object& o = engine().Instantiate(_PRFFandomManager, &object());
        o.SetName("GROUP_" + theFID);
        if (auto* m = o.get<GroupManager>()) {
            m->_PoolOfGroups = this;
            m->SetMeUp(this, info);
        }
        _AllFandomManagers[size_t(n)] = o.ref();
    }
    return _AllFandomManagers[size_t(n)].get();
}

void GroupPool::PickAFandom(const std::string& theFID) {
    MyVari::_ActivatingFandom = theFID;
    eng::Object* manager = GetTheManagerByID(theFID);
    if (!manager) return;
    _CurrentManager = manager->ref();
    StartTask(RunPickFandom(theFID));
}

eng::FrameTask GroupPool::RunPickFandom(std::string theFID) {
    co_await eng::NextFrame();
    if (!MyUtilities::GetBool(UnlockKey(theFID), false)) {
        LetStartAnEntranceQuiz();
    } else if (CheckIfAnExclusive(theFID)) {
        // The dialog points at the group's own app; the player stays here.
    } else {
        if (_MainControl) _MainControl->CallAllContainerToBeHided(_MainControl->_Loading);
        MyUtilities::ToAScene(MyContanst::_SCN_GroupHome);
    }
}

void GroupPool::LetStartAnEntranceQuiz() {
    if (!_MainControl) return;
    HomeControl& home = *_MainControl;
    eng::Object* current = _CurrentManager.get();
    GroupManager* manager = current ? current->get<GroupManager>() : nullptr;
    if (home._QGroupLogo && manager && manager->_BasicInfo) {
        home._QGroupLogo->picture = manager->_BasicInfo->GroupLogo;
        home._QGroupLogo->color =
            home._QGroupLogo->picture ? eng::Color::White() : eng::Color::Clear();
    }
    home.CallAllContainerToBeHided(home._CTNQuiz);
    qProgress = 0;

    // The presenter belongs to the home scene: take the new one after every home start.
    if (!quizHelperObject_ && home.eQUIZ) {
        theQuizHelper = home.eQUIZ;
        quizHelperObject_ = theQuizHelper->object().ref();
        eng::ObjRef self = object().ref();
        theQuizHelper->_EVAnswerCorrect.Add([self] {
            if (eng::Object* o = self.get())
                if (auto* pool = o->get<GroupPool>()) pool->OnUserAnsweredCorrect();
        });
        theQuizHelper->_EVAnswerWrong.Add([self] {
            if (eng::Object* o = self.get())
                if (auto* pool = o->get<GroupPool>()) pool->OnUserAnsweredWrong();
        });
    }
    if (!quizHelperObject_) {
        theQuizHelper = nullptr;
        return;
    }
    CreatAQuiz();
}

void GroupPool::CreatAQuiz() {
    if (!quizHelperObject_ || !theQuizHelper || qProgress < 0 ||
        size_t(qProgress) >= _UnlockQuiz.size())
        return;
    const GroupInfo::GroupQuiz& q = _UnlockQuiz[size_t(qProgress)];
    if (theQuizHelper->_TXTQuestion) theQuizHelper->_TXTQuestion->text = q.theQuestion;
    theQuizHelper->SetUpAnswers(q.answerOptions, true);
    theQuizHelper->ShowTheQuizProgress(qProgress);
}

void GroupPool::OnUserAnsweredCorrect() {
    StartTask(RunAfterAnswered(true));
}

void GroupPool::OnUserAnsweredWrong() {
    StartTask(RunAfterAnswered(false));
}

bool GroupPool::QuizIsShown() const {
    return _MainControl && _MainControl->_CTNQuiz && _MainControl->_CTNQuiz->activeSelf();
}

eng::FrameTask GroupPool::RunAfterAnswered(bool right) {
    co_await eng::Seconds(0.3f);
    // Left with the back key during the pause: that quiz is over.
    if (!QuizIsShown()) co_return;
    if (!right) {
        ShowAllTheFandoms();
        co_return;
    }
    ++qProgress;
    if (qProgress < kQuestionsToJoin) {
        CreatAQuiz();
        co_return;
    }
    MyUtilities::SetBool(UnlockKey(MyVari::_ActivatingFandom), true);
    MyUtilities::SetBool(MyContanst::_UnlockFandomVirginity, false);
    if (!eng::Preferences::Default().Save())
        eng::log::Error(kTag, "the joined group could not be saved");
    MyUtilities::ReplayCurrentScene();
}

bool GroupPool::CheckIfAnExclusive(const std::string& gID) {
    for (const std::string& row : _ExclusiveAppLib) {
        const auto extInfo = MyUtilities::GetStringArrayBySplitAString(row, kExclusiveSeparator);
        if (extInfo.empty()) continue;
        MyUtilities::_DebugOnEditor("extInfo[0] = " + extInfo[0]);
        if (extInfo[0] != gID) continue;
        const std::string name = extInfo.size() > 1 ? extInfo[1] : gID;
        const std::string android = extInfo.size() > 2 ? extInfo[2] : std::string();
        const std::string ios = extInfo.size() > 3 ? extInfo[3] : std::string();
        if (MyUtilities::RunningOnWindowsEditor()) {
            MyUtilities::_DebugOnEditor("Exclusive app! " + android);
        } else {
            // Desktops get the Android store's web page, which any browser can show.
            const std::string link = MyUtilities::CurrentPlatformID() == 1 ? ios : android;
            eng::Dialogs::Show(
                name,
                "I've got an app specifically for this band. Download it for the best experience!",
                [link] {
                    if (!link.empty()) MyUtilities::GoToURL(link);
                });
        }
        return true;
    }
    return false;
}

void HomeFandomItem::SetMeUp(GroupPool* hctrl, const std::string& gID, eng::PictureRef gLogo,
                             const std::string& gName) {
    theCONTROL = hctrl;
    myGroupdID = gID;
    if (myLogo) {
        // A record without its logo shows an empty frame rather than a white square.
        myLogo->color = gLogo ? eng::Color::White() : eng::Color::Clear();
        myLogo->picture = std::move(gLogo);
    }
    if (myFandomName) myFandomName->text = gName;
}

void HomeFandomItem::PickMe() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySoundTap();
    if (myGroupdID == "gr022") {
        eng::Dialogs::Show("Not available", "Sorry but this fandom is not available for now!");
        return;
    }
    if (theCONTROL) theCONTROL->PickAFandom(myGroupdID);
}
