/*
 * Puts a question's answers on the labels in random order and settles a single pick. SetUpAnswers
 * stores the correct text and the index it landed on, hides the old marks and decides through
 * canClick whether picks count yet. UserAnswer compares the pick with that index, shows the mark,
 * plays the sound and fires the notification last.
 */
#include "core/QuizOptions.h"

#include "core/MyUtilities.h"
#include "core/QuizAnswers.h"
#include "core/RandomizeGlobal.h"
#include "core/SceneRefs.h"
#include "core/SoundManager.h"
#include "platform/ui/TextLabel.h"

void QuizOptions::SetUpAnswers(const std::vector<std::string>& aString, bool canAnswerImme) {
    correct_ = aString.empty() ? std::string() : aString[0];
    // The list is cut to the number of labels before it is shuffled: with 6 answers and 4 labels,
    // only the first 4 can appear.
    const auto shown = quiz_answers::ForLabels(aString, AmountOfOptions(), [](const auto& v) {
        return RandomizeGlobal::ShuffleListString(v, 2);
    });
    correctPick = -1;  // no answers: every pick is wrong
    for (int i = 0; i < AmountOfOptions(); ++i) {
        const bool has = size_t(i) < shown.size();
        if (eng::TextLabel* label = _TXTNames[size_t(i)]) label->text = has ? shown[size_t(i)] : "";
        // Compared by text, so with repeated texts the last matching option becomes the correct
        // one.
        if (has && !aString.empty() && shown[size_t(i)] == correct_) correctPick = i;
        core_refs::SetActiveAt(_ResCorrect, i, false);
        core_refs::SetActiveAt(_ResWrong, i, false);
    }
    canClick = canAnswerImme;
    MyUtilities::_DebugOnEditor("Question created/ CORRECT: " + correct_ +
                                " | Correct Order = " + std::to_string(correctPick));
}

void QuizOptions::UserAnswer(int picked) {
    if (!canClick || picked < 0 || picked >= AmountOfOptions()) return;
    // Cleared before the notification, whose handler may already open the next question.
    canClick = false;
    if (showTheCorrectAnswer) core_refs::SetActiveAt(_ResCorrect, correctPick, true);
    if (picked == correctPick) {
        core_refs::SetActiveAt(_ResCorrect, picked, true);
        if (soundOnAnswer)
            if (SoundManager* s = SoundManager::Instance()) s->PlaySoundCorrect();
        _EVAnswerCorrect.Invoke();
    } else {
        core_refs::SetActiveAt(_ResWrong, picked, true);
        if (soundOnAnswer)
            if (SoundManager* s = SoundManager::Instance()) s->PlaySoundWrong1();
        _EVAnswerWrong.Invoke();
    }
}
