/*
 * Runs one block of the board, from placing and naming it to sounding its song and marking its
 * name. SetMeUp prepares the block for a round, since blocks are reused, and later name changes go
 * through ChangeMyStatus, which has the controller check whether all blocks are named. During a
 * sweep the controller passes the cursor's x to CheckForPlayOrNot, which starts or stops the song
 * and flags the controller when the volume balance must change.
 */
#include "games/puzzle/sequence/GameSequence_Block.h"

#include <algorithm>

#include "games/puzzle/sequence/GameSequence_Control.h"
#include "games/puzzle/sequence/SequenceArt.h"
#include "games/puzzle/sequence/SequenceMap.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

void GameSequence_Block::OnCreate() {
    mPLAYER = object().get<eng::AudioPlayer>();
}

void GameSequence_Block::SetMeUp(const std::string& blockText, eng::Color colour,
                                 const std::string& correctName, eng::ClipRef clip) {
    const std::optional<sequence::BlockText> spot = sequence::ReadBlockText(blockText);
    if (!spot || !theControl) return;  // the map reader keeps such texts off the board
    const int start = std::clamp(spot->start, 0, sequence::kColumns - 1);
    const float w = theControl->_SIZE_BlockWidth * float(spot->length);
    const float h = theControl->_SIZE_BlockHeight;
    // RunInit of the controller must have filled the column positions first. Text "3_2" covers
    // columns 3 and 4, so with columns 100 wide the block runs from 300 to 500.
    myStartX = theControl->_PosiXInLanes[size_t(start)];
    myEndX = myStartX + w;

    auto* rect = object().get<eng::RectTransform>();
    rect->SetAnchors({0, 0.5f}, {0, 0.5f});
    rect->SetPivot({0, 0.5f});
    rect->SetAnchoredPosition({myStartX, 0});
    rect->SetSizeDelta({w, h});
    if (auto* area = object().get<eng::BoxCollider2D>()) {
        area->SetSize({w, h});
        area->SetOffset({w / 2, 0});
    }
    if (myBackground) {
        myBackground->color = colour;
        myBackground->picture = sequence::BlockPicture(int(w), int(h));
    }
    if (hiLight)
        if (auto* glow = hiLight->get<eng::Image>())
            glow->picture = sequence::BlockHighlightPicture(int(w), int(h));
    if (soundingGlow) soundingGlow->picture = myBackground ? myBackground->picture : nullptr;

    myCorrectName = correctName;
    editable = true;
    ChangeTouching(false);
    if (signCorrect) signCorrect->SetActive(false);
    if (signWrong) signWrong->SetActive(false);
    ChangeMyStatus(false, "");
    if (mPLAYER) {
        // A fade left over from the block's last use would overwrite the full volume set below.
        StopVolumeFade();
        mPLAYER->SetClip(std::move(clip));
        mPLAYER->SetVolume(1);
    }
    heard_ = false;
}

void GameSequence_Block::ChangeMyStatus(bool named, const std::string& name) {
    if (myDisplayName) myDisplayName->text = name;
    imNamed = named;
    if (qstMark) qstMark->SetActive(!named);
    if (theControl) theControl->CheckAllBlockNamed();
}

void GameSequence_Block::TapMe() {
    if (!imNamed || !editable || !theControl) return;
    // The name goes back to the options before the status change, which empties the label it is
    // read from.
    theControl->ClearABlock(myDisplayName ? myDisplayName->text : std::string());
    ChangeMyStatus(false, "");
}

void GameSequence_Block::ChangeTouching(bool yes) {
    imTouching = yes;
    if (hiLight) hiLight->SetActive(yes);
}

bool GameSequence_Block::Sounding() const {
    return mPLAYER && mPLAYER->IsPlaying();
}

void GameSequence_Block::CheckForPlayOrNot(float cursorX) {
    if (!mPLAYER || !theControl) return;
    const bool inRange = myStartX <= cursorX && cursorX <= myEndX;
    const bool before = Sounding();
    // A paused song also counts as not sounding, so it resumes at the time worked out from the
    // cursor, even after the cursor was dragged.
    if (inRange && !before) {
        // A song shorter than its block has ended: the rest of the block stays silent.
        const float at = theControl->GetTimePointFromXPosition(cursorX - myStartX);
        if (mPLAYER->clip() && at < mPLAYER->clip()->length()) {
            mPLAYER->SetTime(at);
            mPLAYER->Play();
        }
    } else if (!inRange && before) {
        mPLAYER->Stop();
    }
    // A start, a stop and a song's own end all change the balance of the others.
    if (Sounding() != heard_) {
        heard_ = !heard_;
        // Only a flag is set here, so the controller rebalances once after all blocks are checked.
        theControl->_NeedChangeVolumeOfBlocks = true;
    }
}

// An unnamed block counts as wrong, and a reused block loses both marks in SetMeUp.
bool GameSequence_Block::ThisBlockIsCorrectNamed() {
    const bool right = imNamed && myDisplayName && myDisplayName->text == myCorrectName;
    if (signCorrect) signCorrect->SetActive(right);
    if (signWrong) signWrong->SetActive(!right);
    return right;
}

void GameSequence_Block::StopVolumeFade() {
    volumeFade_.Kill();
}

void GameSequence_Block::FadeVolumeTo(float volume, float seconds) {
    // Only one fade may write the volume at a time.
    StopVolumeFade();
    eng::AudioPlayer* player = mPLAYER;
    if (!player) return;
    volumeFade_ = object().engine().service<eng::Tweens>().To<float>(
        &object(), [player] { return player->volume(); },
        [player](float v) { player->SetVolume(v); }, volume, seconds);
    volumeFade_.SetEase(eng::Ease::Linear);
}
