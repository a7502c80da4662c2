/*
 * Deals a question's answers onto the option labels and judges one pick by its index. SetUpAnswers
 * resets the previous question's marks and records in theCORRECTOrder where the correct text
 * landed; UserAnswer compares the pick with it, shows the marks and fires a notification. canClick
 * links the two: it must be true for a pick to count, and the first valid pick clears it.
 */
#include "core/QuizHelper.h"

#include "core/MyUtilities.h"
#include "core/QuizAnswers.h"
#include "core/RandomizeGlobal.h"
#include "core/SceneRefs.h"
#include "core/SoundManager.h"
#include "platform/ui/TextLabel.h"

void QuizHelper::SetUpAnswers(const std::vector<std::string>& allAnswer,
                              bool andCanAnswerImmediately) {
    const std::string correct = allAnswer.empty() ? std::string() : allAnswer[0];
    const auto shown = quiz_answers::ForLabels(allAnswer, AmountOfOptions(), [](const auto& v) {
        return RandomizeGlobal::ShuffleStringArray(v, 2);
    });
    theCORRECTOrder = -1;
    for (int i = 0; i < AmountOfOptions(); ++i) {
        const bool has = size_t(i) < shown.size();
        if (eng::TextLabel* label = _TXTNames[size_t(i)]) label->text = has ? shown[size_t(i)] : "";
        core_refs::SetActiveAt(_RecCheckCTN, i, false);
        core_refs::SetActiveAt(_ResCorrect, i, false);
        core_refs::SetActiveAt(_ResWrong, i, false);
        // The correct answer is found again by its text after the shuffle. If two shown options
        // carry that text, the later one counts as correct.
        if (has && !allAnswer.empty() && shown[size_t(i)] == correct) theCORRECTOrder = i;
    }
    MyUtilities::_DebugOnEditor("cAnswer = " + correct +
                                " ||| theCORRECTOrder = " + std::to_string(theCORRECTOrder));
    canClick = andCanAnswerImmediately;
}

void QuizHelper::UserAnswer(int userPicked) {
    if (!canClick || userPicked < 0 || userPicked >= AmountOfOptions()) return;
    // Closed before the notifications run, so a handler may set up and open the next question
    // without having it shut again here.
    canClick = false;
    // These two calls also hide when the flag is false, so they must come before the picked option
    // is marked; otherwise a correct pick would lose its frame and mark.
    core_refs::SetActiveAt(_RecCheckCTN, theCORRECTOrder, showTheCorrectOnAnswer);
    core_refs::SetActiveAt(_ResCorrect, theCORRECTOrder, showTheCorrectOnAnswer);
    core_refs::SetActiveAt(_RecCheckCTN, userPicked, true);
    if (userPicked == theCORRECTOrder) {
        core_refs::SetActiveAt(_ResCorrect, userPicked, true);
        if (haveSound)
            if (SoundManager* s = SoundManager::Instance()) s->PlaySoundCorrect();
        _EVAnswerCorrect.Invoke();
    } else {
        core_refs::SetActiveAt(_ResWrong, userPicked, true);
        _EVAnswerWrong.Invoke();
        if (haveSound)
            if (SoundManager* s = SoundManager::Instance()) s->PlaySoundWrong1();
    }
}

void QuizHelper::ShowTheQuizProgress(int thePRO) {
    // Each mark is set on or off, so going back to a lower number also turns the later marks off.
    for (int i = 0; i < int(_ProObjects.size()); ++i)
        core_refs::SetActiveAt(_ProObjects, i, thePRO >= i);
    if (_ProText) _ProText->text = "QUESTION " + std::to_string(thePRO + 1);
}
