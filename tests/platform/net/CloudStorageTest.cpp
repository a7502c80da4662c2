/*
 * Checks how a storage address and an object key become the URL that a download uses. A web
 * address is joined with the percent-encoded key, while a local folder must hold the named file
 * before a file URL comes out. A refusal is a failed request or an empty optional, with an error
 * text. Logging to stderr and the current settings are shared by the whole process, so the tests
 * that change them put them back.
 */
#include "platform/net/CloudStorage.h"

#include <gtest/gtest.h>

#include "NetTestUtil.h"
#include "platform/net/Address.h"
#include "platform/scene/Log.h"
#include "platform/system/Settings.h"

using namespace nettest;

namespace {

TEST(CloudStorage, WebAddressesEncodeEachKey) {
    struct Case {
        const char* base;
        const char* path;
        const char* url;  // null: refused
    };
    // Slashes in the key stay as separators and other reserved characters are escaped byte by
    // byte: a space becomes %20, and the two UTF-8 bytes C3 A9 become %C3%A9. The slash ending a
    // base and the one opening a key join into one. An empty part, a dot part, a backslash or a
    // line break refuses the whole key.
    const Case cases[] = {
        {"https://cdn.test/store", "Brightarc/GroupSongs/gr003_song_20201225_android",
         "https://cdn.test/store/Brightarc/GroupSongs/gr003_song_20201225_android"},
        {"https://cdn.test/store/", "/Brightarc/GroupReward/gr003_Reward/Reward_001.jpg",
         "https://cdn.test/store/Brightarc/GroupReward/gr003_Reward/Reward_001.jpg"},
        {"http://127.0.0.1:8080", "a b/c#d?e&f=%.jpg",
         "http://127.0.0.1:8080/a%20b/c%23d%3Fe%26f%3D%25.jpg"},
        {"https://cdn.test", "gr\xc3\xa9/x~y", "https://cdn.test/gr%C3%A9/x~y"},
        {"https://cdn.test", "a/../b", nullptr},
        {"https://cdn.test", "./a", nullptr},
        {"https://cdn.test", "a//b", nullptr},
        {"https://cdn.test", "a\\..\\b", nullptr},
        {"https://cdn.test", "a\nb", nullptr},
        {"https://cdn.test", "", nullptr},
        {"ftp://cdn.test", "a", nullptr},
    };
    eng::log::SetStderrEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.path);
        auto req = eng::CloudStorage(c.base).GetDownloadUrl(c.path);
        // No engine runs here, so the answer has to be ready when the call returns.
        EXPECT_TRUE(req->IsDone());
        if (c.url) {
            EXPECT_TRUE(req->succeeded()) << req->error();
            EXPECT_EQ(req->url(), c.url);
        } else {
            EXPECT_FALSE(req->succeeded());
            EXPECT_FALSE(req->error().empty());
        }
    }
    eng::log::SetStderrEnabled(true);
}

TEST(CloudStorage, LocalFolderGivesFileAddressesOfExistingObjectsOnly) {
    eng::log::SetStderrEnabled(false);
    TempFolder dir;
    WriteFile(dir / "cloud/Brightarc/GroupReward/gr003_Reward/Reward 001.jpg", "jpeg");
    WriteFile(dir / "outside.txt", "not for the game");
    // The link's own path lies inside the storage folder; it takes following the link to see that
    // it leads out.
    fs::create_symlink(dir / "outside.txt", dir / "cloud/link.txt");

    // A plain path and a file URL with a slash at its end must work as the same storage.
    for (std::string address : {dir / "cloud", eng::FileUrlFromPath(dir / "cloud") + "/"}) {
        SCOPED_TRACE(address);
        eng::CloudStorage storage(address);
        EXPECT_TRUE(storage.isLocal());

        auto ok = storage.GetDownloadUrl("Brightarc/GroupReward/gr003_Reward/Reward 001.jpg");
        ASSERT_TRUE(ok->succeeded()) << ok->error();
        // Reward%20001.jpg has 16 characters, so finding it at size - 16 means that the URL ends
        // in the encoded name.
        EXPECT_EQ(ok->url().find("Reward%20001.jpg"), ok->url().size() - 16);
        EXPECT_EQ(eng::PathFromFileUrl(ok->url()),
                  dir / "cloud/Brightarc/GroupReward/gr003_Reward/Reward 001.jpg");

        // In turn: a file that isn't there, a step above the folder, a link leading out of it, and
        // a folder instead of a file.
        for (const char* bad : {"Brightarc/GroupReward/gr003_Reward/Reward_999.jpg",
                                "../outside.txt", "link.txt", "Brightarc"}) {
            SCOPED_TRACE(bad);
            EXPECT_FALSE(storage.GetDownloadUrl(bad)->succeeded());
        }
    }
    eng::log::SetStderrEnabled(true);
}

// The cloud's files name pictures by storage path or by absolute address: a storage path is
// resolved against the storage address, never out of a local folder; an absolute address is
// used as it is. The game's readers resolve against the settings' storage address.
TEST(CloudStorage, ResolvesStoragePathsAndKeepsAbsoluteAddresses) {
    eng::log::SetStderrEnabled(false);
    TempFolder dir;
    WriteFile(dir / "cloud/Brightarc/MVStill/gr003_0.jpg", "jpeg");
    WriteFile(dir / "outside.jpg", "not for the game");
    fs::create_symlink(dir / "outside.jpg", dir / "cloud/link.jpg");
    const std::string local = eng::FileUrlFromPath(dir / "cloud") + "/";
    const std::string still = eng::FileUrlFromPath(dir / "cloud/Brightarc/MVStill/gr003_0.jpg");
    struct Case {
        std::string storage, address;
        std::optional<std::string> url;  // nothing: refused
    };
    const Case cases[] = {
        {local, "Brightarc/MVStill/gr003_0.jpg", still},
        {dir / "cloud", "/Brightarc/MVStill/gr003_0.jpg", still},
        {local, "https://cdn.test/x.jpg", "https://cdn.test/x.jpg"},
        {local, "file:///elsewhere/cloud/a.jpg", "file:///elsewhere/cloud/a.jpg"},
        {"https://cdn.test/store/", "feeds/news/post 1.jpg",
         "https://cdn.test/store/feeds/news/post%201.jpg"},
        {local, "../outside.jpg", std::nullopt},
        {local, "Brightarc/../../outside.jpg", std::nullopt},
        {local, "link.jpg", std::nullopt},
        {local, "Brightarc/MVStill/gr003_9.jpg", std::nullopt},
        {local, "Brightarc/MVStill/gr003_0.jpg?next=file:///etc/passwd", std::nullopt},
        {local, "", std::nullopt},
        {"https://cdn.test/", "a/../../b", std::nullopt},
    };
    const eng::Settings saved = eng::CurrentSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storage + " + " + c.address);
        std::string error;
        const auto url = eng::CloudStorage(c.storage).Resolve(c.address, &error);
        EXPECT_EQ(url, c.url);
        if (!c.url) {
            EXPECT_FALSE(error.empty());
        }
        // Each round starts from the saved settings and changes one field. The checks in this loop
        // don't return early, so the line that puts the settings back is reached.
        eng::Settings s = saved;
        s.cloudStorage = c.storage;
        eng::SetCurrentSettings(s);
        EXPECT_EQ(eng::ResolveContentAddress(c.address), c.url);
    }
    eng::SetCurrentSettings(saved);
    eng::log::SetStderrEnabled(true);
}

// The key has a space, so the URL carries it encoded and the web has to decode it again to open
// the file.
TEST(CloudStorage, LocalAddressDownloadsThroughTheWeb) {
    TempFolder dir;
    WriteFile(dir / "cloud/Brightarc/GroupSongs/gr003 song", "song bytes");
    eng::Engine engine;
    eng::CloudStorage storage(dir / "cloud");
    auto where = storage.GetDownloadUrl("Brightarc/GroupSongs/gr003 song");
    ASSERT_TRUE(where->succeeded()) << where->error();
    auto req = engine.service<eng::Web>().GetToFile(where->url(), dir / "gr003_songs");
    ASSERT_TRUE(RunUntilDone(engine, req));
    ASSERT_TRUE(req->succeeded()) << req->error();
    EXPECT_EQ(ReadFile(dir / "gr003_songs"), "song bytes");
}

}  // namespace
