/*
 * Checks two presenters of multiple-choice questions against the same set of labels, marks and
 * sound object. A test hands over the answers with the right one first, reads from the presenter
 * where the shuffle put it, picks an option by index and compares the marks shown with those
 * expected. The answer callbacks write to a shared trace and add "+snd" when the matching clip is
 * already on the player, so one string shows both which callback ran and whether the sound came
 * before it. Rounds reuse one presenter, so setting up a new question also has to reopen it and
 * clear the old marks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/QuizHelper.h"
#include "core/QuizOptions.h"
#include "core/SoundManager.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/TextLabel.h"

using namespace eng;
using Strings = std::vector<std::string>;

namespace {

constexpr int kOptions = 4;

// A screen with four option labels, their marks and check frames, and the sound object.
class PresenterTest : public ::testing::Test {
protected:
    // The derived fixtures call this first, because they copy the label and mark lists into their
    // presenter; copied any earlier, the lists would be empty.
    void SetUp() override {
        Object& snd = SoundManager::MakeSoundObject(engine);
        sound = snd.get<SoundManager>();
        sound->CallInit();
        for (int i = 0; i < kOptions; ++i) {
            labels.push_back(&engine.CreateObject("Opt" + std::to_string(i)).add<TextLabel>());
            right.push_back(engine.CreateObject("Right").ref());
            wrong.push_back(engine.CreateObject("Wrong").ref());
            check.push_back(engine.CreateObject("Check").ref());
        }
    }
    static std::vector<bool> Shown(const std::vector<ObjRef>& marks) {
        std::vector<bool> v;
        for (auto& m : marks) v.push_back(m->activeSelf());
        return v;
    }
    // Builds the expected pattern for Shown. Naming an index twice is harmless, so {good, pick}
    // also works when both are the same option.
    static std::vector<bool> Only(std::initializer_list<int> on) {
        std::vector<bool> v(kOptions, false);
        for (int i : on) v[size_t(i)] = true;
        return v;
    }
    // The clip last put on the player stands for the sound asked for, so no audio has to be
    // rendered.
    const ClipRef& heard() const { return sound->mPLAYER->clip(); }
    // Gives a valid wrong option for any right one, wrapping at the end: 3 becomes (3 + 1) % 4 =
    // 0.
    int OtherThan(int i) const { return (i + 1) % kOptions; }

    Engine engine;
    SoundManager* sound = nullptr;
    std::vector<TextLabel*> labels;
    std::vector<ObjRef> right, wrong, check;
    std::vector<std::string> trace;
};

class QuizOptionsTest : public PresenterTest {
protected:
    void SetUp() override {
        PresenterTest::SetUp();
        q = &engine.CreateObject("Quiz").add<QuizOptions>();
        q->_TXTNames = labels;
        q->_ResCorrect = right;
        q->_ResWrong = wrong;
        // Runs inside UserAnswer, so the comparison sees the player as it is at the moment of the
        // callback.
        q->_EVAnswerCorrect.Add(
            [this] { trace.push_back(heard() == sound->_Correct ? "correct+snd" : "correct"); });
        q->_EVAnswerWrong.Add(
            [this] { trace.push_back(heard() == sound->_Wrong1 ? "wrong+snd" : "wrong"); });
    }
    QuizOptions* q = nullptr;
};

TEST_F(QuizOptionsTest, ShufflesTheAnswersOntoTheLabels) {
    const Strings answers = {"Right", "B", "C", "D"};
    // Switched on beforehand, so that finding them hidden later proves that SetUpAnswers cleared
    // them.
    for (auto& m : right) m->SetActive(true);
    q->SetUpAnswers(answers, true);
    Strings shown;
    for (auto* l : labels) shown.push_back(l->text);
    EXPECT_TRUE(std::is_permutation(shown.begin(), shown.end(), answers.begin()));
    // Stops the test before the index is used: -1 cast to size_t would reach far outside the
    // labels.
    ASSERT_GE(q->correctPick, 0);
    EXPECT_EQ(labels[size_t(q->correctPick)]->text, "Right");
    EXPECT_EQ(Shown(right), Only({}));
    EXPECT_TRUE(q->canClick);
    EXPECT_EQ(q->AmountOfOptions(), kOptions);
}

TEST_F(QuizOptionsTest, OnePickPerQuestionWithItsMarksSoundAndCallback) {
    struct Case {
        bool showCorrect, pickCorrect;
        bool wrongMark, correctMarkOnRight;
        const char* event;
    } cases[] = {
        {false, true, false, true, "correct+snd"},
        {true, true, false, true, "correct+snd"},
        {false, false, true, false, "wrong+snd"},
        {true, false, true, true, "wrong+snd"},
    };
    // The four rows pair the reveal setting with a right and a wrong pick. The right option stays
    // unmarked in just one of them: a wrong pick with the reveal off.
    for (const auto& c : cases) {
        trace.clear();
        q->showTheCorrectAnswer = c.showCorrect;
        q->SetUpAnswers({"Right", "B", "C", "D"}, true);
        const int good = q->correctPick;
        const int pick = c.pickCorrect ? good : OtherThan(good);
        q->UserAnswer(pick);
        EXPECT_EQ(trace, Strings{c.event});
        EXPECT_EQ(Shown(right), c.correctMarkOnRight ? Only({good}) : Only({}));
        EXPECT_EQ(Shown(wrong), c.wrongMark ? Only({pick}) : Only({}));
        // A second tap on any option changes nothing.
        sound->mPLAYER->SetClip(nullptr);
        // The clip was cleared just before, so a sound played by a repeated pick would show up as
        // well as a second callback or a new mark.
        for (int i = 0; i < kOptions; ++i) q->UserAnswer(i);
        EXPECT_EQ(trace.size(), 1u);
        EXPECT_EQ(heard(), nullptr);
        EXPECT_EQ(Shown(wrong), c.wrongMark ? Only({pick}) : Only({}));
    }
}

TEST_F(QuizOptionsTest, SilentPicksStillCallBackAndClosedQuestionsIgnorePicks) {
    q->UserAnswer(0);  // nothing asked yet
    EXPECT_TRUE(trace.empty());
    q->soundOnAnswer = false;
    q->SetUpAnswers({"Right", "B", "C", "D"}, true);
    q->UserAnswer(q->correctPick);
    EXPECT_EQ(trace, Strings{"correct"});
    // No clip has been set since the fixture was built, so a null clip means that the silent pick
    // left the player alone.
    EXPECT_EQ(heard(), nullptr);

    trace.clear();
    // With false as the second argument the question is set up closed: even the right pick brings
    // no callback.
    q->SetUpAnswers({"Right", "B", "C", "D"}, false);
    q->UserAnswer(q->correctPick);
    EXPECT_TRUE(trace.empty());
}

TEST_F(QuizOptionsTest, OddAnswerListsAndMissingLabels) {
    // Fewer answers than labels: the rest are cleared and cannot be right.
    q->SetUpAnswers({"Right", "B"}, true);
    int empty = 0;
    for (auto* l : labels) empty += l->text.empty();
    EXPECT_EQ(empty, 2);
    EXPECT_EQ(labels[size_t(q->correctPick)]->text, "Right");

    // More answers than labels: the correct one is always shown.
    for (int round = 0; round < 10; ++round) {
        // Seven answers compete for four labels. A shuffle that ignored the right one would still
        // show it 4 times in 7, so ten rounds are run: passing all of them by luck has a chance of
        // about 0.4%.
        q->SetUpAnswers({"Right", "B", "C", "D", "E", "F", "G"}, true);
        ASSERT_GE(q->correctPick, 0);
        EXPECT_EQ(labels[size_t(q->correctPick)]->text, "Right");
    }

    // No answers at all: every label empty and every pick wrong.
    q->SetUpAnswers({}, true);
    // -1 matches no option, so the pick of 0 below counts as wrong and still gets its sound and
    // callback.
    EXPECT_EQ(q->correctPick, -1);
    q->UserAnswer(0);
    EXPECT_EQ(trace, Strings{"wrong+snd"});

    // Picks outside the options leave the question open; a missing label is skipped.
    trace.clear();
    q->_TXTNames[1] = nullptr;
    q->_ResWrong.resize(2);
    q->SetUpAnswers({"Right", "B", "C", "D"}, true);
    // -1 and 4 lie just outside the options 0 to 3. They must not use up the one pick, so the
    // valid pick after them still counts.
    q->UserAnswer(-1);
    q->UserAnswer(kOptions);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(q->canClick);
    q->UserAnswer(3);  // its wrong mark is not in the shortened list: skipped
    // Only the number of callbacks is checked, since the shuffle decides whether option 3 is right
    // or wrong.
    EXPECT_EQ(trace.size(), 1u);
}

// The second presenter adds check frames around options and, on a wrong pick, runs its callback
// before the sound.
class QuizHelperTest : public PresenterTest {
protected:
    void SetUp() override {
        PresenterTest::SetUp();
        h = &engine.CreateObject("Entrance").add<QuizHelper>();
        h->_TXTNames = labels;
        h->_ResCorrect = right;
        h->_ResWrong = wrong;
        h->_RecCheckCTN = check;
        h->_EVAnswerCorrect.Add(
            [this] { trace.push_back(heard() == sound->_Correct ? "correct+snd" : "correct"); });
        h->_EVAnswerWrong.Add(
            [this] { trace.push_back(heard() == sound->_Wrong1 ? "wrong+snd" : "wrong"); });
    }
    QuizHelper* h = nullptr;
};

TEST_F(QuizHelperTest, CheckFramesMarksAndTheOrderOfSoundAndCallback) {
    struct Case {
        bool showCorrect, pickCorrect;
        const char* event;
    } cases[] = {{false, true, "correct+snd"},
                 {true, true, "correct+snd"},
                 {false, false, "wrong"},  // the wrong callback comes before its sound
                 {true, false, "wrong"}};
    for (const auto& c : cases) {
        trace.clear();
        // Without this, the wrong clip left by the third row would make the fourth read
        // "wrong+snd" although its sound had not yet been played.
        sound->mPLAYER->SetClip(nullptr);
        h->showTheCorrectOnAnswer = c.showCorrect;
        h->SetUpAnswers({"Seoul", "Busan", "Incheon", "Daegu"}, true);
        EXPECT_EQ(Shown(check), Only({}));
        const int good = h->theCORRECTOrder;
        EXPECT_EQ(labels[size_t(good)]->text, "Seoul");
        const int pick = c.pickCorrect ? good : OtherThan(good);
        h->UserAnswer(pick);
        EXPECT_EQ(trace, Strings{c.event});
        // The trace says "wrong" without a sound, yet the clip is there once UserAnswer returns:
        // it was set after the callback.
        if (!c.pickCorrect) {
            EXPECT_EQ(heard(), sound->_Wrong1);
        }
        // The right option is framed when it was picked or is revealed. With good = 2 and a
        // revealed wrong pick of 3, frames 2 and 3 show; with a right pick of 2 only frame 2 does.
        const bool both = c.showCorrect || c.pickCorrect;
        EXPECT_EQ(Shown(check), both ? Only({good, pick}) : Only({pick}));
        EXPECT_EQ(Shown(right), both ? Only({good}) : Only({}));
        EXPECT_EQ(Shown(wrong), c.pickCorrect ? Only({}) : Only({pick}));
        h->UserAnswer(good);
        EXPECT_EQ(trace.size(), 1u);
    }
}

// The argument counts from zero, and marks up to and including it are on: 3 lights four of the
// five and reads "QUESTION 4". The label and the marks are each optional.
TEST_F(QuizHelperTest, ProgressMarksAndLabel) {
    std::vector<ObjRef> marks;
    for (int i = 0; i < 5; ++i) marks.push_back(engine.CreateObject("P").ref());
    h->_ProObjects = marks;
    h->ShowTheQuizProgress(0);  // no label: only the marks
    EXPECT_EQ(Shown(marks), (std::vector<bool>{true, false, false, false, false}));
    auto& text = engine.CreateObject("Pro").add<TextLabel>();
    h->_ProText = &text;
    h->ShowTheQuizProgress(0);
    EXPECT_EQ(text.text, "QUESTION 1");
    h->ShowTheQuizProgress(3);
    EXPECT_EQ(Shown(marks), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(text.text, "QUESTION 4");
    h->_ProObjects.clear();
    // With the list of marks empty, the label must still be updated.
    h->ShowTheQuizProgress(4);
    EXPECT_EQ(text.text, "QUESTION 5");
}

}  // namespace
