#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/scene/Log.h"
#include "platform/storage/Preferences.h"
#include "support/TempFolder.h"

using namespace eng;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    std::string file() const { return dir / "prefs.db"; }
    TempFolder dir;
};

// Runs `body` in a child process, which the body ends by killing itself with its store still
// open, as the system kills a game; a body that fails exits with its own code instead.
template <class Body>
void RunKilled(Body body) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
}

TEST_F(PreferencesTest, SavedValuesSurviveAKilledProcess) {
    ASSERT_NO_FATAL_FAILURE(RunKilled([&] {
        Preferences p;
        p.Open(file());
        p.SetInt("PolicyAccept", 1);
        p.SetFloat("volume", 0.25f);
        p.SetString("LastCheckForAppUpdate", "20201225");
        bool saved = p.Save();
        p.SetInt("unsaved", 7);  // never saved: must not appear
        if (!saved) _exit(3);
        raise(SIGKILL);
    }));

    Preferences p;
    ASSERT_TRUE(p.Open(file()));
    EXPECT_EQ(p.GetInt("PolicyAccept"), 1);
    EXPECT_FLOAT_EQ(p.GetFloat("volume"), 0.25f);
    EXPECT_EQ(p.GetString("LastCheckForAppUpdate"), "20201225");
    EXPECT_FALSE(p.HasKey("unsaved"));
}

TEST_F(PreferencesTest, EverySaveSurvivesAKillWhileTheLogIsCheckpointedBeside) {
    ASSERT_NO_FATAL_FAILURE(RunKilled([&] {
        Preferences p;
        if (!p.Open(file())) _exit(2);
        // Enough saves for several checkpoints; the kill comes while one may be running.
        for (int i = 1; i <= 600; ++i) {
            p.SetInt("My Coins Amount", i);
            p.SetString("note" + std::to_string(i % 50), std::string(1500, char('a' + i % 26)));
            if (!p.Save()) _exit(3);
        }
        raise(SIGKILL);
    }));
    Preferences p;
    ASSERT_TRUE(p.Open(file()));
    EXPECT_EQ(p.GetInt("My Coins Amount"), 600);
    EXPECT_EQ(p.GetString("note0"), std::string(1500, char('a' + 600 % 26)));
    EXPECT_LT(std::filesystem::file_size(file() + "-wal"), 600'000u) << "checkpoints ran";
}

TEST_F(PreferencesTest, ReadsSeeUnsavedWritesThatAreLostWithoutSave) {
    {
        Preferences p;
        ASSERT_TRUE(p.Open(file()));
        p.SetInt("kept", 1);
        ASSERT_TRUE(p.Save());
        p.SetInt("lost", 2);
        p.DeleteKey("kept");
        EXPECT_EQ(p.GetInt("lost"), 2);
        EXPECT_FALSE(p.HasKey("kept"));
        EXPECT_TRUE(p.hasUnsavedChanges());
    }
    Preferences p;
    ASSERT_TRUE(p.Open(file()));
    EXPECT_EQ(p.GetInt("kept"), 1);
    EXPECT_FALSE(p.HasKey("lost"));
}

TEST_F(PreferencesTest, AnotherKindReplacesTheValue) {
    Preferences p;
    ASSERT_TRUE(p.Open(file()));
    p.SetInt("k", 5);
    p.SetString("k", "five");
    p.SetFloat("f", 1.5f);
    p.SetInt("f", 2);
    ASSERT_TRUE(p.Save());
    // Opening again at the end of the first pass makes the second read from the file. A getter of
    // another kind gives its default and doesn't convert, even from int to float.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "reopened");
        EXPECT_EQ(p.GetInt("k", -1), -1);
        EXPECT_EQ(p.GetString("k"), "five");
        EXPECT_EQ(p.GetInt("f"), 2);
        EXPECT_FLOAT_EQ(p.GetFloat("f", -1.0f), -1.0f);
        EXPECT_EQ(p.GetString("missing", "def"), "def");
        ASSERT_TRUE(p.Open(file()));
    }
}

TEST_F(PreferencesTest, DeletionsAndOddTextArePersisted) {
    // Used as key and as value: quotes, SQL, a newline and a non-ASCII character must all be
    // stored as plain data.
    const std::string odd = "it's \"quoted\"'); DROP TABLE prefs; --\n\xE2\x9C\x93";
    Preferences p;
    ASSERT_TRUE(p.Open(file()));
    p.SetString(odd, odd);
    p.SetInt("a", 1);
    p.SetInt("b", 2);
    ASSERT_TRUE(p.Save());
    p.DeleteKey("a");
    ASSERT_TRUE(p.Save());
    ASSERT_TRUE(p.Open(file()));
    EXPECT_EQ(p.GetString(odd), odd);
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_EQ(p.GetInt("b"), 2);

    // A value set after DeleteAll, but before the same Save, must survive it, so the order of
    // pending changes counts.
    p.DeleteAll();
    p.SetInt("after", 3);
    ASSERT_TRUE(p.Save());
    ASSERT_TRUE(p.Open(file()));
    EXPECT_FALSE(p.HasKey("b"));
    EXPECT_FALSE(p.HasKey(odd));
    EXPECT_EQ(p.GetInt("after"), 3);
}

TEST_F(PreferencesTest, DamagedFileIsMovedAsideAndAFreshOneUsed) {
    {
        std::ofstream junk(file(), std::ios::binary);
        for (int i = 0; i < 500; ++i) junk << "this is not a database ";
    }
    std::vector<std::string> errors;
    log::SetStderrEnabled(false);
    int id = log::AddObserver([&](LogLevel l, std::string_view, std::string_view text) {
        if (l == LogLevel::Error) errors.emplace_back(text);
    });
    Preferences p;
    bool opened = p.Open(file());
    // Undone before the first ASSERT, since an early return would leave an observer that refers to
    // the dead errors vector.
    log::RemoveObserver(id);
    log::SetStderrEnabled(true);

    ASSERT_TRUE(opened);
    EXPECT_FALSE(errors.empty());
    EXPECT_FALSE(p.HasKey("anything"));
    p.SetInt("fresh", 1);
    ASSERT_TRUE(p.Save());
    ASSERT_TRUE(p.Open(file()));
    EXPECT_EQ(p.GetInt("fresh"), 1);

    int aside = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().find("prefs.db.corrupt-") == 0) ++aside;
    // Exactly one: the later Open must accept the fresh file and not move it aside as well.
    EXPECT_EQ(aside, 1);
}

}  // namespace

namespace {

TEST_F(PreferencesTest, AFolderThatCannotBeWrittenStillGivesTheSavedValues) {
    {
        Preferences p;
        ASSERT_TRUE(p.Open(file()));
        p.SetInt("IsUnlocked_Fandom_gr003", 1);
        p.SetString("My Coins Amount", "120");
        ASSERT_TRUE(p.Save());
    }
    // Nothing can be created next to the file (its shared-memory file here), as in a
    // read-only or full data folder; even root cannot get past this one.
    std::filesystem::create_directory(file() + "-shm");
    log::SetStderrEnabled(false);
    Preferences p;
    EXPECT_TRUE(p.Open(file()));
    EXPECT_TRUE(p.readOnly());
    EXPECT_EQ(p.GetInt("IsUnlocked_Fandom_gr003", 0), 1) << "a returning player stays one";
    EXPECT_EQ(p.GetString("My Coins Amount"), "120");
    p.SetInt("MyLivesLeftAmount", 3);
    EXPECT_FALSE(p.Save());
    EXPECT_EQ(p.GetInt("MyLivesLeftAmount", 0), 3) << "kept in memory for this run";
    log::SetStderrEnabled(true);
}

TEST_F(PreferencesTest, SavesResumeOnceSpaceFreesAndTheLogStaysSmall) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        log::SetStderrEnabled(false);
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing us
        Preferences p;
        if (!p.Open(file())) _exit(2);
        // Many saves: the log is checkpointed and cut back instead of growing.
        for (int i = 0; i < 400; ++i) {
            p.SetString("note", std::string(4000, char('a' + i % 26)));
            if (!p.Save()) _exit(3);
        }
        if (std::filesystem::file_size(file() + "-wal") > 600'000) _exit(4);
        // A disk with no room left: the save fails and its change stays pending. No file may
        // grow past its first kilobyte, and the value is larger than the log file: a log that
        // started over after a checkpoint would still have room inside its old length.
        rlimit full{1024, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &full);
        p.SetString("big", std::string(2'000'000, 'x'));
        if (p.Save()) _exit(5);
        if (!p.hasUnsavedChanges()) _exit(6);
        rlimit room{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &room);
        if (!p.Save()) _exit(7);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    Preferences p;
    ASSERT_TRUE(p.Open(file()));
    EXPECT_EQ(p.GetString("big").size(), 2'000'000u);
}

}  // namespace
