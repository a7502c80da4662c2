#pragma once
// One row of the music quiz's result list: the song, a right or wrong mark, the time taken and
// the points. The rows are pooled: made once per scene, filled and shown as the list grows.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace eng {
class TextLabel;
}

class PerformanceItem : public eng::Component {
public:
    eng::TextLabel* txtName = nullptr;
    eng::TextLabel* txtTime = nullptr;
    eng::TextLabel* txtScore = nullptr;
    eng::ObjRef rCorrect;
    eng::ObjRef rWrong;

    // tStr and sStr are shown as they are given (the caller adds "s" and "+").
    void ShowMeUp(const std::string& sName, bool theCorrection, const std::string& tStr,
                  const std::string& sStr);
};
