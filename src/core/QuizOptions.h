#pragma once
// The option presenter of the games: shuffles the answers onto its labels, takes exactly one
// pick per question, shows the right and wrong marks, plays the answer sound and fires the
// correct or wrong callback. The option buttons call UserAnswer with their own index.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Notification.h"
#include "platform/scene/Object.h"

namespace eng {
class TextLabel;
}

class QuizOptions : public eng::Component {
public:
    std::vector<eng::TextLabel*> _TXTNames;  // one per option; may hold null
    std::vector<eng::ObjRef> _ResCorrect;    // right mark per option, hidden until answered
    std::vector<eng::ObjRef> _ResWrong;      // wrong mark per option
    int correctPick = -1;
    bool canClick = false;
    bool soundOnAnswer = true;
    // Also show the correct option's right mark when another option is picked.
    bool showTheCorrectAnswer = false;
    eng::Notification _EVAnswerCorrect;
    eng::Notification _EVAnswerWrong;

    // aString[0] is the correct answer. The answers are shuffled onto the labels; when there
    // are more answers than labels the correct one is always among those shown, and labels
    // left without an answer are cleared.
    void SetUpAnswers(const std::vector<std::string>& aString, bool canAnswerImme);
    // A pick outside the labels is ignored and leaves the question open.
    void UserAnswer(int picked);
    int AmountOfOptions() const { return int(_TXTNames.size()); }

    const std::string& correctAnswer() const { return correct_; }

private:
    std::string correct_;
};
