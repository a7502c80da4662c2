#pragma once
// One player's panel of the song duel: the countdown, the options with their marks, the lock
// that covers them once the opponent has answered, the score marks and the winner's banner.
// Exactly two exist; id 0 is the near (bottom) half, id 1 the far half, turned round.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace eng {
class Image;
class Object;
class TextLabel;
}  // namespace eng

class MultiSong_Control;

class MultiSong_Player : public eng::Component {
public:
    // ---- scene settings ----
    MultiSong_Control* _CONTROL = nullptr;
    int myID = 0;
    int _CorrectCHOICE = -1;
    eng::Object* _CTNPreparing = nullptr;
    eng::Object* _CTNQuiz = nullptr;
    eng::Object* _CTNWon = nullptr;
    eng::Object* _AnswerableLock = nullptr;
    std::vector<eng::Object*> _MyScoreDisplay;  // one mark per point
    std::vector<eng::Object*> _OCrorrect, _OWrong;
    std::vector<eng::TextLabel*> _ONames;
    // The option controls, hidden when a question has fewer names than labels.
    std::vector<eng::Object*> _OButtons;
    eng::Image* _CDFill = nullptr;
    eng::TextLabel* _CDText = nullptr;
    eng::Color myThemeColor = eng::Color::White();
    std::vector<eng::Image*> _AllMyColoredImage;
    // Key names (Input's spelling) of the options, one per option.
    std::vector<std::string> _OptionKeys;

    void SetMeUp(int id);
    void DisplayThePoints(int score);
    void DisplayTheTimer(double timeLeft);
    // `options`: the right name first.
    void ShowTheOptions(const std::vector<std::string>& options);
    void UserAnswer(int k);

    int optionCount() const { return int(_ONames.size()); }
};
