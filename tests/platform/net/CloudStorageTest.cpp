/*
 * Checks how a storage base and an object key become a download address. With a web base the key
 * is checked and encoded without any network; with a local folder the object must also exist
 * inside that folder. GetDownloadUrl finishes within the call, and its address can then be handed
 * to Web, as the last test does.
 */
#include "platform/net/CloudStorage.h"

#include <gtest/gtest.h>

#include "NetTestUtil.h"
#include "platform/net/Address.h"
#include "platform/scene/Log.h"

using namespace nettest;

namespace {

TEST(CloudStorage, WebAddressesEncodeEachKey) {
    struct Case {
        const char* base;
        const char* path;
        const char* url;  // null: refused
    };
    // Slashes separate keys and stay, while other reserved characters are escaped: "c#d?e&f=%.jpg"
    // becomes "c%23d%3Fe%26f%3D%25.jpg". A slash ending the base and one starting the path merge
    // into a single slash, but an empty key in the middle, as in "a//b", is refused.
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
        // The storage object is a temporary and is gone after this line, so the request must own
        // its result. No engine runs here, so success says only that the address is well formed,
        // not that the object exists.
        auto req = eng::CloudStorage(c.base).GetDownloadUrl(c.path);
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
    // The link lies inside the storage folder but its target does not, so checking the text of the
    // key alone would let it through.
    fs::create_symlink(dir / "outside.txt", dir / "cloud/link.txt");

    // A plain path and a file address with a trailing slash must behave alike.
    for (std::string address : {dir / "cloud", eng::FileUrlFromPath(dir / "cloud") + "/"}) {
        SCOPED_TRACE(address);
        eng::CloudStorage storage(address);
        EXPECT_TRUE(storage.isLocal());

        auto ok = storage.GetDownloadUrl("Brightarc/GroupReward/gr003_Reward/Reward 001.jpg");
        ASSERT_TRUE(ok->succeeded()) << ok->error();
        // "Reward%20001.jpg" is 16 characters long, so this requires the escaped name to be the
        // very end of the address.
        EXPECT_EQ(ok->url().find("Reward%20001.jpg"), ok->url().size() - 16);
        EXPECT_EQ(eng::PathFromFileUrl(ok->url()),
                  dir / "cloud/Brightarc/GroupReward/gr003_Reward/Reward 001.jpg");

        // In order: an object that does not exist, a path climbing out to a file that does exist,
        // a link leading outside, and a folder, which is not an object.
        for (const char* bad : {"Brightarc/GroupReward/gr003_Reward/Reward_999.jpg",
                                "../outside.txt", "link.txt", "Brightarc"}) {
            SCOPED_TRACE(bad);
            EXPECT_FALSE(storage.GetDownloadUrl(bad)->succeeded());
        }
    }
    eng::log::SetStderrEnabled(true);
}

TEST(CloudStorage, LocalAddressDownloadsThroughTheWeb) {
    TempFolder dir;
    WriteFile(dir / "cloud/Brightarc/GroupSongs/gr003 song", "song bytes");
    eng::Engine engine;
    eng::CloudStorage storage(dir / "cloud");
    auto where = storage.GetDownloadUrl("Brightarc/GroupSongs/gr003 song");
    ASSERT_TRUE(where->succeeded()) << where->error();
    // The space in the name is escaped by the storage and decoded by Web, so both sides have to
    // agree on the encoding.
    auto req = engine.service<eng::Web>().GetToFile(where->url(), dir / "gr003_songs");
    ASSERT_TRUE(RunUntilDone(engine, req));
    ASSERT_TRUE(req->succeeded()) << req->error();
    EXPECT_EQ(ReadFile(dir / "gr003_songs"), "song bytes");
}

}  // namespace
