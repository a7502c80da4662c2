/*
 * Turns the chosen challenge into start positions, pitches and volumes for two players, then
 * watches for the end of the listening. Five challenges end in the frame check when their time is
 * used up, while the fragments run as a task that ends by itself; both ways meet in Finish, which
 * hands control back. RunInit has to come before ShowTheMusic, which uses both players without
 * checking them, and the song and challenge id must be set by then too.
 */
#include "games/music/challenge/GameMusicChallenge_Listen.h"

#include <algorithm>
#include <numeric>

#include "core/RandomizeGlobal.h"
#include "games/common/SongPlayer.h"
#include "games/music/challenge/GameMusicChallenge_Control.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace {

void Clear(eng::Image* fill) {
    if (fill) fill->fillAmount = 0;
}

void MoveTo(eng::RectTransform* marker, float x) {
    if (marker) marker->SetAnchoredPosition({x, marker->anchoredPosition().y});
}

}  // namespace

void GameMusicChallenge_Listen::RunInit() {
    for (eng::AudioPlayer*& p : mPlayers) p = &AddSongPlayer(object(), false);
    // The whole seconds 0 to 9 of the piece, from which the fragments draw their starts.
    C5_Array.resize(10);
    std::iota(C5_Array.begin(), C5_Array.end(), 0);
}

// The tail lowers the upper limit: in a 4 s clip, a wish for 9 s with a 1 s tail gives 3 s. A clip
// shorter than the tail, or no clip, gives 0.
float GameMusicChallenge_Listen::InClip(float seconds, float tail) const {
    const float length = theSONG ? float(theSONG->length()) : 0;
    return std::clamp(seconds, 0.0f, std::max(0.0f, length - tail));
}

// The fills that follow the listening clock. Challenge 5 gets none, because RunFragments animates
// its fills one by one.
std::vector<eng::Image*> GameMusicChallenge_Listen::FillsOf(int challenge) const {
    switch (challenge) {
        case 0:
            return {C0_Fill};
        case 1:
            return {C1_Fill};
        case 2:
            return {C2_Forth, C2_Back};
        case 3:
            return {C3_Forth, C3_Back};
        case 4:
            return {C4_Fill};
        default:
            return {};
    }
}

void GameMusicChallenge_Listen::StopPlayers() {
    // The task goes first, since it would start a player again after its next pause.
    fragments_.Stop();
    for (eng::AudioPlayer* p : mPlayers)
        if (p) p->Stop();
}

void GameMusicChallenge_Listen::ShowTheMusic() {
    const int k = std::clamp(theChalID, 0, kChallenges - 1);
    for (size_t i = 0; i < _CContainers.size(); ++i)
        if (_CContainers[i]) _CContainers[i]->SetActive(int(i) == k);
    StopPlayers();
    for (eng::AudioPlayer* p : mPlayers) {
        // The players keep their settings between rounds, so a pitch of 3 or -1 or a lowered
        // volume from the last challenge has to be undone.
        p->SetClip(theSONG);
        p->SetPitch(1);
        p->SetVolume(1);
    }
    eng::AudioPlayer& a = *mPlayers[0];
    eng::AudioPlayer& b = *mPlayers[1];
    eng::Random& random = engine().random();
    _DurationOfMusic = k == 5 ? kFragmentsLimit : kListenSeconds[size_t(k)];
    for (eng::Image* fill : FillsOf(k)) Clear(fill);
    fragmentStarts_.clear();

    switch (k) {
        case 0:
        case 1: {
            const bool fast = k == 1;
            // What the snippet spans of the song: 1 s, or 2 s at three times the speed.
            const float span = fast ? _DurationOfMusic * kFastPitch : _DurationOfMusic;
            // The span serves as the tail, so the snippet ends inside the clip: a 7 s clip heard
            // fast spans 6 s and starts at 1 s at the latest.
            _PointOfStartMusic =
                InClip(random.Range(0.0f, fast ? kLatestStart1 : kLatestStart0), span);
            MoveTo(fast ? C1_ActiveBack : C0_ActiveBack, BarX(_PointOfStartMusic));
            if (fast) a.SetPitch(kFastPitch);
            PlaySongFrom(a, theSONG, _PointOfStartMusic);
            break;
        }
        case 2:
            a.SetVolume(kForthVolume);
            b.SetVolume(kBackVolume);
            b.SetPitch(-1);
            PlaySongFrom(a, theSONG, 0);
            // In an 8 s clip the backward voice starts at 8 s, so the two voices cross at 4 s
            // instead of 5 s.
            PlaySongFrom(b, theSONG, InClip(_FullSongDura, 0));
            break;
        case 3: {
            // The middle of the piece, or of a clip shorter than it.
            const float middle = std::min(_FullSongDura / 2, InClip(_FullSongDura, 0) / 2);
            a.SetVolume(kForthVolume);
            b.SetVolume(kBackVolume);
            b.SetPitch(-1);
            PlaySongFrom(a, theSONG, middle);
            PlaySongFrom(b, theSONG, middle);
            break;
        }
        case 4:
            a.SetPitch(-1);
            PlaySongFrom(a, theSONG, InClip(_FullSongDura, 0));
            break;
        default:
            // A shuffle of distinct seconds means the first six entries never repeat. Each marker
            // moves to its own second: 7 lands at 210 units.
            C5_Array = RandomizeGlobal::ShuffleInt(C5_Array, 2);
            for (size_t i = 0; i < C5_Backs.size() && i < C5_Array.size(); ++i)
                MoveTo(C5_Backs[i], BarX(float(C5_Array[i])));
            for (eng::Image* fill : C5_Fill) {
                if (!fill) continue;
                // A fill animation left from an earlier listening would write over the cleared
                // value.
                engine().service<eng::Tweens>().Kill(fill->object());
                Clear(fill);
            }
            // Reset before the task starts, because the task uses it to index the seconds and the
            // fills.
            C5_Counter = 0;
            fragments_ = StartTask(RunFragments());
            break;
    }
    _Listenning = true;
    _EndTimePlay = float(engine().time()) + _DurationOfMusic;
    _TimeLeft = _DurationOfMusic;
}

// Six pieces of 0.5 s and five pauses of 0.1 s make 3.5 s; the loop leaves before a pause after
// the last piece.
eng::FrameTask GameMusicChallenge_Listen::RunFragments() {
    eng::AudioPlayer& a = *mPlayers[0];
    while (true) {
        const int c = C5_Counter;
        // A clip shorter than 10 s: a fragment past its end starts 0.5 s before the end.
        const float start = InClip(float(C5_Array[size_t(c)]), kFragmentSeconds);
        fragmentStarts_.push_back(start);
        a.SetTime(start);
        a.Play();
        if (size_t(c) < C5_Fill.size() && C5_Fill[size_t(c)])
            eng::ui::FillTo(*C5_Fill[size_t(c)], 1, kFragmentSeconds).SetEase(eng::Ease::Linear);
        co_await eng::Seconds(kFragmentSeconds);
        a.Stop();
        ++C5_Counter;
        if (C5_Counter >= kFragments) {
            Finish();
            co_return;
        }
        co_await eng::Seconds(kFragmentGap);
    }
}

void GameMusicChallenge_Listen::Finish() {
    // Cleared before the call, so the frame check cannot finish the same listening a second time.
    _Listenning = false;
    if (theControl) theControl->FinishedListenning();
}

void GameMusicChallenge_Listen::PlaySongNormaly() {
    eng::AudioPlayer& a = *mPlayers[0];
    // The challenge may have left this player at three times the speed or running backwards.
    a.SetPitch(1);
    PlaySongFrom(a, theSONG, 0);
}

void GameMusicChallenge_Listen::OnUpdate() {
    if (!_Listenning) return;
    _TimeLeft = _EndTimePlay - float(engine().time());
    if (_TimeLeft > 0) {
        // The share of the time gone: 1.5 s left of 5 s fills 0.7 of the picture.
        for (eng::Image* fill : FillsOf(theChalID))
            if (fill) fill->fillAmount = 1 - _TimeLeft / _DurationOfMusic;
        return;
    }
    // The sound is cut before the answer screen opens, so the player names the song from the
    // challenge's time alone.
    StopPlayers();
    Finish();
}
