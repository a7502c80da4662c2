// The music games' song clips: decoded on the engine's workers, taken at once when a round
// needs one, and dropped with the songs of a scene that ends.
#include "games/common/SongClips.h"

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Workers.h"
#include "platform/storage/Bundle.h"
#include "support/SongsBundle.h"
#include "support/TempFolder.h"
#include "support/WorkerGate.h"

namespace {

TEST(SongClips, ARoundTakesItsSongAtOnceEvenWhileHeldAndAResetDropsTheOneOnItsWay) {
    TempFolder dir;
    const std::string path = dir / "songs";
    ASSERT_TRUE(testsongs::WriteSongsBundle(path, testsongs::SongNames(3)));
    eng::BundleRef bundle = eng::Bundle::Open(path);
    ASSERT_TRUE(bundle);
    eng::Engine engine;
    eng::Workers& workers = engine.service<eng::Workers>();
    SongClips clips;
    clips.Reset(bundle.get(), workers);

    // A job no worker has started is decoded on the game thread, not waited for.
    {
        test::WorkerGate gate(engine);
        clips.Prefetch(1);
        EXPECT_EQ(gate.waiting(), 1u);
        const eng::ClipRef one = clips.Get(1);
        ASSERT_TRUE(one);
        EXPECT_NEAR(one->length(), testsongs::SongLength(1), 0.01);
        EXPECT_EQ(clips.Get(1), one) << "decoded once";
        EXPECT_EQ(gate.waiting(), 0u);

        // The scene's songs change (a new scene) before song 2 was decoded: it never is.
        clips.Prefetch(2);
        clips.Reset(bundle.get(), workers);
    }
    workers.Drain();
    EXPECT_EQ(workers.outstanding(), 0u) << "a decoded clip would wait for its hand-over";

    // On a worker, as in the game.
    clips.Prefetch(0);
    workers.Drain();
    const eng::ClipRef zero = clips.Get(0);
    ASSERT_TRUE(zero);
    EXPECT_NEAR(zero->length(), testsongs::SongLength(0), 0.01);

    eng::log::SetStderrEnabled(false);
    EXPECT_EQ(clips.Get(7), nullptr) << "no such clip in the bundle";
    eng::log::SetStderrEnabled(true);
}

}  // namespace
