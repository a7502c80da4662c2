#pragma once
// The answer list of a "which song?" question: option pills lettered A, B, C, ..., each with
// its name label and its right and wrong marks, on a full-size box named "Options" that
// carries the QuizOptions presenter. Option i is the button "QuizOption" + i; its tap is the
// presenter's pick i. The owner adds its receivers to the presenter's two callbacks.
#include <string>
#include <vector>

#include "platform/ui/UiBuild.h"

class QuizOptions;

struct SongOptionsLayout {
    int count = 4;
    float top = 950;   // the first pill's top edge, down from the parent's top
    float step = 184;  // from one pill's top to the next one's
    eng::Vec2 size{920, 150};
    // Put before every object name, so two lists on one screen keep names of their own.
    std::string prefix;
};

// The pills alone, for a game that takes the picks itself: per option its button (no
// receiver yet), its letter badge's label, its name label and its hidden right and wrong marks.
struct SongOptionPills {
    eng::Object* box = nullptr;  // "Options", filling the parent
    std::vector<eng::Button*> buttons;
    std::vector<eng::TextLabel*> letters, names;
    std::vector<eng::Object*> right, wrong;
};

SongOptionPills MakeSongOptionPills(eng::ui::Parent parent, const SongOptionsLayout& layout);

QuizOptions& MakeSongOptions(eng::ui::Parent parent, const SongOptionsLayout& layout);
