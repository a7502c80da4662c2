/*
 * Fills the two fandom lists from the pool's catalogue and runs the entrance quiz that lets a
 * player into a group. SetUpForMainMenu must come first, since it stores the pool that picking and
 * the quiz depend on. A tapped entry goes through PickAFandom, and one frame later RunPickFandom
 * opens the quiz, leaves the player with the own-app dialog or moves to the group's scene. Answers
 * come back from the quiz presenter, and RunAfterAnswered uses qProgress and quizAttempt_ to move
 * on, end the quiz or join the group and replay the scene.
 */
#include "shell/HomeFandoms.h"

#include <algorithm>

#include "content/AGroup.h"
#include "content/GroupManager.h"
#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "core/QuizHelper.h"
#include "core/SoundManager.h"
#include "platform/system/Dialogs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "shell/HomeBirthday.h"
#include "shell/HomeControl.h"

namespace {
const eng::Vec2 kJoinedItemSize{170, 170};
}  // namespace

void HomeFandoms::SetUpForMainMenu(GroupPool& pool) {
    _Pool = &pool;
    pool.ForgetAllManagers();
    if (!_MainControl) return;
    HomeControl& home = *_MainControl;

    if (HomeBirthday* birthdays = home._BirthdayManager) {
        birthdays->_GPool = &pool;
        birthdays->CheckFor(pool.LoadedInfos());
    }

    int joined = 0;
    for (int n = 0; n < GroupPool::kGroups; ++n) {
        // Clearing the slot first leaves an empty reference for a group that the next test skips.
        _AllFandomItems[size_t(n)] = {};
        const auto& info = pool._GroupsBasicInfo[size_t(n)];
        if (!info || !_PRFFandomItem || !home._FScrollContentOBJ) continue;
        eng::Object& item = engine().Instantiate(_PRFFandomItem, home._FScrollContentOBJ);
        item.SetName("FANDOM ITEM " + std::to_string(n));
        if (auto* f = item.get<HomeFandomItem>())
            f->SetMeUp(this, info->GroupID, info->GroupLogo, info->FandomName,
                       pool.HasOwnApp(info->GroupID));
        _AllFandomItems[size_t(n)] = item.ref();

        // A joined group gets a second entry beside its one in the full list. The copy omits
        // ownApp, so its mark stays hidden.
        if (GroupPool::IsJoined(info->GroupID) && home._JoinedContentOBJ) {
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

void HomeFandoms::ShowAllTheFandoms() {
    if (!_MainControl) return;
    _MainControl->CallAllContainerToBeHided(_MainControl->_CTNAllFandom);
    if (_MainControl->_FListBackBTN)
        _MainControl->_FListBackBTN->SetActive(MyVari::_FANDOM_JoinedAmount > 0);
}

void HomeFandoms::PickAFandom(const std::string& theFID) {
    if (!_Pool || !_Pool->PickAFandom(theFID)) return;
    StartTask(RunPickFandom(theFID));
}

eng::FrameTask HomeFandoms::RunPickFandom(std::string theFID) {
    co_await eng::NextFrame();
    if (!_Pool) co_return;
    // The order of the tests matters: CheckIfAnExclusive can bring up a dialog, so it is asked for
    // joined groups alone. A group not yet joined gets its quiz even if it has its own app.
    if (!GroupPool::IsJoined(theFID)) {
        LetStartAnEntranceQuiz();
    } else if (_Pool->CheckIfAnExclusive(theFID)) {
        // The dialog points at the group's own app; the player stays here.
    } else {
        if (_MainControl) _MainControl->CallAllContainerToBeHided(_MainControl->_Loading);
        MyUtilities::ToAScene(MyContanst::_SCN_GroupHome);
    }
}

void HomeFandoms::LetStartAnEntranceQuiz() {
    if (!_MainControl || !_Pool) return;
    HomeControl& home = *_MainControl;
    eng::Object* current = _Pool->_CurrentManager.get();
    GroupManager* manager = current ? current->get<GroupManager>() : nullptr;
    if (home._QGroupLogo && manager && manager->_BasicInfo) {
        home._QGroupLogo->picture = manager->_BasicInfo->GroupLogo;
        home._QGroupLogo->color =
            home._QGroupLogo->picture ? eng::Color::White() : eng::Color::Clear();
    }
    home.CallAllContainerToBeHided(home._CTNQuiz);
    qProgress = 0;
    // A new number for this run of the quiz makes answers still waiting from an earlier run stale.
    ++quizAttempt_;
    CreatAQuiz();
}

void HomeFandoms::CreatAQuiz() {
    if (!theQuizHelper || !_Pool || qProgress < 0 || size_t(qProgress) >= _Pool->_UnlockQuiz.size())
        return;
    const GroupInfo::GroupQuiz& q = _Pool->_UnlockQuiz[size_t(qProgress)];
    if (theQuizHelper->_TXTQuestion) theQuizHelper->_TXTQuestion->text = q.theQuestion;
    theQuizHelper->SetUpAnswers(q.answerOptions, true);
    theQuizHelper->ShowTheQuizProgress(qProgress);
}

void HomeFandoms::OnUserAnsweredCorrect() {
    StartTask(RunAfterAnswered(true, quizAttempt_));
}

void HomeFandoms::OnUserAnsweredWrong() {
    StartTask(RunAfterAnswered(false, quizAttempt_));
}

bool HomeFandoms::QuizIsShown() const {
    return _MainControl && _MainControl->_CTNQuiz && _MainControl->_CTNQuiz->activeSelf();
}

// The attempt number is taken when the answer is given, not after the pause. If attempt 1 is left
// and attempt 2 opened within 0.3 seconds, the quiz is visible again, but 1 differs from 2 and the
// late answer is dropped.
eng::FrameTask HomeFandoms::RunAfterAnswered(bool right, int attempt) {
    co_await eng::Seconds(0.3f);
    // Left with the back key during the pause: that quiz is over, even when another one has
    // opened since (its attempt is a new one).
    if (!QuizIsShown() || attempt != quizAttempt_) co_return;
    if (!right) {
        ShowAllTheFandoms();
        co_return;
    }
    // With five questions to answer, the fourth right answer makes this 4 and shows the question
    // at index 4; the fifth makes it 5 and the group is joined.
    ++qProgress;
    if (qProgress < GroupPool::kQuestionsToJoin) {
        CreatAQuiz();
        co_return;
    }
    GroupPool::JoinTheGroup(MyVari::_ActivatingFandom);
    // Replaying the scene runs the home start-up again, which rebuilds both lists with the new
    // group in them.
    MyUtilities::ReplayCurrentScene();
}

void HomeFandomItem::SetMeUp(HomeFandoms* hctrl, const std::string& gID, eng::PictureRef gLogo,
                             const std::string& gName, bool ownApp) {
    theCONTROL = hctrl;
    // Told before the quiz: joining such a fandom leads to its own app.
    if (myOwnAppMark) myOwnAppMark->SetActive(ownApp);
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
    // Stopped before the pool is asked, so the current group stays as it was.
    if (myGroupdID == "gr022") {
        eng::Dialogs::Show("Not available", "Sorry but this fandom is not available for now!");
        return;
    }
    if (theCONTROL) theCONTROL->PickAFandom(myGroupdID);
}
