#pragma once
// The answer list of a "which song?" question: option pills lettered A, B, C, ..., each with
// its name label and its right and wrong marks, on a full-size box named "Options" that
// carries the QuizOptions presenter. Option i is the button "QuizOption" + i; its tap is the
// presenter's pick i. The owner adds its receivers to the presenter's two callbacks.
#include "platform/ui/UiBuild.h"

class QuizOptions;

struct SongOptionsLayout {
    int count = 4;
    float top = 950;   // the first pill's top edge, down from the parent's top
    float step = 184;  // from one pill's top to the next one's
    eng::Vec2 size{920, 150};
};

QuizOptions& MakeSongOptions(eng::ui::Parent parent, const SongOptionsLayout& layout);
