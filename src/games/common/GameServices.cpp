/*
 * Forwards a game's requests to the overlay and the sound manager, which may be absent. Each
 * function fetches the instance again and does nothing when it is null, so games can call these at
 * any time without checking and must not count on an effect.
 */
#include "games/common/GameServices.h"

#include "core/OverlayFace.h"
#include "core/SoundManager.h"

namespace gamekit {

// The list replaces what is shown, so name every element that should stay visible.
void ShowOverlayElements(std::initializer_list<std::string> names) {
    if (OverlayFace* overlay = OverlayFace::Instance()) overlay->UIGlobalElementToShow(names);
}

void ShowScoreHeader(int score) {
    if (OverlayFace* overlay = OverlayFace::Instance())
        overlay->ShowScoreHeaderValue(std::to_string(score));
}

void PlayTap() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySoundTap();
}

void PlayError() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySoundError();
}

void PlayCorrect() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySoundCorrect();
}

void PlayWrong() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySoundWrong1();
}

void PlayWrong2() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySoundWrong2();
}

void PlayApplause() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySoundApplause();
}

}  // namespace gamekit
