#pragma once
// The zigzag avatar's contact watcher: it follows the path's blocks the avatar touches and
// tells the controller when one has been left behind, or when the avatar has run off the path.
//
// While watching (_ENABLE), for the blocks' contact parts (named _MatchedNames):
//  - entering one makes it the current block when there is none yet or it stands higher;
//  - leaving the current block is running off the path (YouFailed), leaving any other one
//    passes it (ABlockPasses with its block). Leaving the last block the avatar touches, with
//    no current block yet (it set off from the start block the wrong way), is running off too.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class GameZicZag_Control;

class GameZicZag_Character : public eng::Component {
public:
    GameZicZag_Control* _CONTROL = nullptr;  // set when the scene starts
    eng::ObjRef _MyCurrentPathBlock;         // the highest contact part entered; may be none
    bool _ENABLE = false;
    std::string _MatchedNames = "BLOCK";

    // Contact parts the avatar overlaps now, watched or not.
    size_t touching() const { return touching_.size(); }

    void OnTriggerEnter(eng::Object& other) override;
    void OnTriggerExit(eng::Object& other) override;
    // A hidden avatar hears no exits: it starts counting afresh when shown again.
    void OnDisable() override { touching_.clear(); }

private:
    std::vector<eng::ObjRef> touching_;
};
