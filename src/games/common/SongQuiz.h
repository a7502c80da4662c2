#pragma once
// "Which song is this?" on an option presenter: the right name among wrong ones drawn from the
// group's song library, as many answers as the presenter has labels, picks taken at once.
#include <string>
#include <vector>

class QuizOptions;

void AskWhichSong(QuizOptions& options, const std::string& rightName,
                  const std::vector<std::string>& library);
