/*
 * Keeps a list of the matching path parts the avatar overlaps, and turns an exit into either a
 * failed game or a passed block for the controller.
 */
#include "games/action/zigzag/GameZicZag_Character.h"

#include <algorithm>

#include "games/action/zigzag/GameZicZag_Control.h"

using namespace eng;

void GameZicZag_Character::OnTriggerEnter(Object& other) {
    if (other.name() != _MatchedNames) return;
    if (std::find(touching_.begin(), touching_.end(), other.ref()) == touching_.end())
        touching_.push_back(other.ref());
    // The list above is kept even while not watching, so parts touched before the start still
    // count when an exit asks whether it is empty.
    if (!_ENABLE) return;
    const Object* current = _MyCurrentPathBlock.get();
    if (!current || other.position().y > current->position().y) _MyCurrentPathBlock = other.ref();
}

void GameZicZag_Character::OnTriggerExit(Object& other) {
    if (other.name() != _MatchedNames) return;
    std::erase_if(touching_, [&](const ObjRef& r) { return !r || r.get() == &other; });
    if (!_ENABLE || !_CONTROL) return;
    if (_MyCurrentPathBlock.get() == &other || (!_MyCurrentPathBlock && touching_.empty())) {
        _CONTROL->YouFailed();
    } else if (Object* block = other.parent()) {
        _CONTROL->ABlockPasses(*block);
    }
}
