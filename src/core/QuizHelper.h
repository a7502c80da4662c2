#pragma once
// The entrance quiz's option presenter: like QuizOptions, plus a question label, a check frame
// around the picked option and a question-progress display. Here a wrong pick fires its
// callback before the sound plays.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Notification.h"
#include "platform/scene/Object.h"

namespace eng {
class TextLabel;
}

class QuizHelper : public eng::Component {
public:
    eng::TextLabel* _TXTQuestion = nullptr;  // written by the owner before each question
    std::vector<eng::TextLabel*> _TXTNames;
    std::vector<eng::ObjRef> _ResCorrect;
    std::vector<eng::ObjRef> _ResWrong;
    std::vector<eng::ObjRef> _RecCheckCTN;  // check frame per option
    bool canClick = false;
    bool haveSound = true;
    // Show the correct option's check frame and right mark on every answer.
    bool showTheCorrectOnAnswer = false;
    eng::Notification _EVAnswerCorrect;
    eng::Notification _EVAnswerWrong;
    int theCORRECTOrder = -1;
    std::vector<eng::ObjRef> _ProObjects;  // one mark per question; may be empty
    eng::TextLabel* _ProText = nullptr;    // may be absent

    void SetUpAnswers(const std::vector<std::string>& allAnswer, bool andCanAnswerImmediately);
    void UserAnswer(int userPicked);
    // Lights marks 0 to thePRO and writes "QUESTION " + (thePRO + 1).
    void ShowTheQuizProgress(int thePRO);
    int AmountOfOptions() const { return int(_TXTNames.size()); }
};
