#pragma once
// One block of the board: a coloured span of one lane standing for a snippet of one song.
// While the sweeping cursor is over it, its song plays from the second that matches the
// cursor; the player names it by dropping a name option on it and clears it with a tap. Its
// trigger area (the block's size) lets a dragged option find it.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Tween.h"

namespace eng {
class AudioPlayer;
class Image;
class TextLabel;
}  // namespace eng

class GameSequence_Control;

class GameSequence_Block : public eng::Component {
public:
    // ---- set by the template ----
    GameSequence_Control* theControl = nullptr;
    eng::TextLabel* myDisplayName = nullptr;
    eng::Image* myBackground = nullptr;
    eng::Object* qstMark = nullptr;
    eng::Object* signCorrect = nullptr;
    eng::Object* signWrong = nullptr;
    eng::Object* hiLight = nullptr;
    eng::Image* soundingGlow = nullptr;  // shown by the board's look while the song is heard

    // ---- state ----
    std::string myCorrectName;
    bool editable = false;
    bool imNamed = false;
    bool imTouching = false;
    eng::AudioPlayer* mPLAYER = nullptr;
    float myStartX = 0, myEndX = 0;

    // Places the block by its text ("start_length", already checked by the map reader) in its
    // lane, colours it, gives it its song and makes it unnamed and editable.
    void SetMeUp(const std::string& blockText, eng::Color colour, const std::string& correctName,
                 eng::ClipRef clip);
    void ChangeMyStatus(bool named, const std::string& name);
    // The tap: clears the given name, while naming is allowed.
    void TapMe();
    void ChangeTouching(bool yes);
    // Starts the song when the cursor (x on the board) comes over the block, from the second
    // that matches it, and stops it when the cursor leaves.
    void CheckForPlayOrNot(float cursorX);
    // The check: shows the right or the wrong mark; true when the given name is right.
    bool ThisBlockIsCorrectNamed();

    // Its song is heard (started and not paused or stopped).
    bool Sounding() const;
    // The volume fade of the balance, cut short: every start and stop of the song is the
    // controller's, and a fade left running would undo its next volume.
    void StopVolumeFade();
    void FadeVolumeTo(float volume, float seconds);

    void OnCreate() override;

private:
    eng::Tween volumeFade_;
    bool heard_ = false;  // sounding at the last check
};
