#pragma once
// "Which song is this?" on an option presenter: the right name among wrong ones drawn from the
// group's song library, as many answers as the presenter has labels, picks taken at once.
#include <functional>
#include <string>
#include <vector>

class QuizOptions;

void AskWhichSong(QuizOptions& options, const std::string& rightName,
                  const std::vector<std::string>& library);

// How a music game hears its presenter: with or without the answer sounds, always showing the
// right option's mark on a wrong pick, and each pick's verdict sent to `onAnswer` (true from the
// correct callback, false from the wrong one). Called once, when the scene starts.
void HearSongAnswers(QuizOptions& options, bool answerSounds, std::function<void(bool)> onAnswer);
