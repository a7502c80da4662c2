#include "games/common/SongQuiz.h"

#include "core/MyUtilities.h"
#include "core/QuizOptions.h"

void AskWhichSong(QuizOptions& options, const std::string& rightName,
                  const std::vector<std::string>& library) {
    options.SetUpAnswers(
        MyUtilities::MakeQuizOptionsFromList(rightName, library, options.AmountOfOptions()), true);
}
