#pragma once
// What the music quiz tests share: the small songs bundle of tests/support, and
// a quiz scene started on an engine that has the overlay, with that bundle as its songs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/pack/PackFiles.h"
#include "core/MyVari.h"
#include "games/common/QuizSongs.h"
#include "games/music/quiz/GameMusicQuiz.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Bundle.h"
#include "shell/GlobalUIManager.h"
#include "support/MusicGameScene.h"
#include "support/SongsBundle.h"

namespace quiztest {

using testsongs::kBaseLength;
using testsongs::kLengthStep;
using testsongs::kRate;
using testsongs::SongNames;
using testsongs::WriteSongsBundle;

// Builds the overlay (kept across scenes) and loads the quiz scene with the given songs (none:
// the current group's, as in the game). Returns the controller; the scene-start task runs in
// the frames that follow.
inline GameMusicQuiz* StartQuiz(eng::Engine& engine, eng::BundleRef bundle,
                                std::vector<std::string> names) {
    eng::Object* control = testsongs::StartArtGame(engine, 0);
    GameMusicQuiz* quiz = control ? control->get<GameMusicQuiz>() : nullptr;
    if (quiz && bundle) quiz->_TakeSongs = testsongs::SongsFrom(bundle, std::move(names));
    return quiz;
}

}  // namespace quiztest
