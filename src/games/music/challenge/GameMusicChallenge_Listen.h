#pragma once
// The listening part of the music challenge: plays the round's song in the chosen challenge's
// distorted way on two players and draws its progress on the song bar. Every challenge treats
// the song as a 10 s piece drawn 300 units wide (30 units a second).
//
//   0  1 s: a 1 s snippet from a random start (0 to 9 s)
//   1  2 s: three times as fast from a random start (0 to 4 s): 6 s of song
//   2  5 s: forwards from 0 s and backwards from 10 s together, meeting in the middle
//   3  5 s: forwards and backwards from 5 s together, moving apart
//   4  5 s: backwards from 10 s
//   5  3.5 s: six 0.5 s fragments, 0.1 s apart, from six different whole seconds
//
// A clip shorter than 10 s plays what it has: every position is kept within the clip.
#include <array>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace eng {
class AudioPlayer;
class Image;
class RectTransform;
}  // namespace eng

class GameMusicChallenge_Control;

class GameMusicChallenge_Listen : public eng::Component {
public:
    static constexpr int kChallenges = 6;
    static constexpr int kFragments = 6;
    static constexpr float kFragmentSeconds = 0.5f;
    static constexpr float kFragmentGap = 0.1f;
    // Listening time of each challenge.
    static constexpr std::array<float, kChallenges> kListenSeconds{1, 2, 5, 5, 5, 3.5f};
    // The fragments end the listening themselves after 3.5 s; the frame check's limit stays
    // clear of that moment so the two never race for the last fragment.
    static constexpr float kFragmentsLimit = 5;
    // Latest random start of challenges 0 and 1.
    static constexpr float kLatestStart0 = 9, kLatestStart1 = 4;
    static constexpr float kFastPitch = 3;
    // The quieter forward voice lets the backward one lead in challenges 2 and 3.
    static constexpr float kForthVolume = 0.4f, kBackVolume = 0.6f;

    GameMusicChallenge_Control* theControl = nullptr;
    std::array<eng::AudioPlayer*, 2> mPlayers{};  // A, B
    eng::ClipRef theSONG;
    int theChalID = 0;
    std::vector<eng::Object*> _CContainers;
    bool _Listenning = false;
    float _EndTimePlay = 0, _TimeLeft = 0, _DurationOfMusic = 0, _PointOfStartMusic = 0;
    float _WidOfSongBack = 300;
    float _FullSongDura = 10;
    eng::RectTransform* C0_ActiveBack = nullptr;
    eng::RectTransform* C1_ActiveBack = nullptr;
    eng::Image* C0_Fill = nullptr;
    eng::Image* C1_Fill = nullptr;
    eng::Image* C2_Forth = nullptr;
    eng::Image* C2_Back = nullptr;
    eng::Image* C3_Forth = nullptr;
    eng::Image* C3_Back = nullptr;
    eng::Image* C4_Fill = nullptr;
    std::vector<eng::RectTransform*> C5_Backs;
    std::vector<eng::Image*> C5_Fill;
    int C5_Counter = 0;
    std::vector<int> C5_Array;

    void RunInit();
    void ShowTheMusic();
    void PlaySongNormaly();
    void StopPlayers();

    // Where on the bar `seconds` of the song sit.
    float BarX(float seconds) const { return seconds * _WidOfSongBack / _FullSongDura; }
    // The fragments' starts so far in this listening, in seconds (for checks and the look).
    const std::vector<float>& fragmentStarts() const { return fragmentStarts_; }

    void OnUpdate() override;

private:
    eng::FrameTask RunFragments();
    void Finish();
    // `seconds` kept within the clip, leaving `tail` seconds of song after it where it can.
    float InClip(float seconds, float tail) const;
    std::vector<eng::Image*> FillsOf(int challenge) const;

    eng::TaskHandle fragments_;
    std::vector<float> fragmentStarts_;
};
