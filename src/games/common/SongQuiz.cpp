/*
 * Connects a song question to the option presenter: one function fills in the answers, the other
 * routes both verdict callbacks into a single function.
 */
#include "games/common/SongQuiz.h"

#include <utility>

#include "core/MyUtilities.h"
#include "core/QuizOptions.h"

void AskWhichSong(QuizOptions& options, const std::string& rightName,
                  const std::vector<std::string>& library) {
    options.SetUpAnswers(
        MyUtilities::MakeQuizOptionsFromList(rightName, library, options.AmountOfOptions()), true);
}

void HearSongAnswers(QuizOptions& options, bool answerSounds, std::function<void(bool)> onAnswer) {
    options.soundOnAnswer = answerSounds;
    options.showTheCorrectAnswer = true;
    // This receiver copies the callback because the next one moves it away; swapping the two
    // captures would leave this one empty.
    options._EVAnswerCorrect.Add([onAnswer] { onAnswer(true); });
    options._EVAnswerWrong.Add([onAnswer = std::move(onAnswer)] { onAnswer(false); });
}
