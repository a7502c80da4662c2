/*
 * Checks how a zip archive is opened, searched and decoded into text, pictures and audio, and how
 * this fails on missing, damaged or oversized input. The fixture writes a fresh three-entry
 * archive before a test, which then reads it through a bundle or the engine's bundle service, or
 * first writes a broken archive over the same path. Failures are expected as empty results, so the
 * tests that provoke them mute stderr beforehand. The asynchronous test depends on order: the
 * workers read, then a frame hands the results over. The last test uses no archive and checks the
 * picture size limit on encoded bytes directly.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Log.h"
#include "platform/storage/Bundle.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PictureCodec.h"
#include "support/TempFolder.h"

using namespace eng;

namespace {

// Mixes \r\n, \n, an empty line and an unterminated last line. Tests compare loaded text with the
// whole string, so a loader that normalised line endings or trimmed the end would fail.
const std::string kSongList = "First Song\r\nSecond Song\n\nFourth";

// Encodes a 4x3 red picture whose last pixel, (3, 2), is blue. Opposite corners differ, so a
// decoder that flips or mirrors the rows is caught by reading just (0, 0) and (3, 2).
std::vector<uint8_t> PngBytes(const TempFolder& dir) {
    Picture pic(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) pic.SetPixel(x, y, Color{1, 0, 0, 1});
    pic.SetPixel(3, 2, Color{0, 0, 1, 1});
    EXPECT_TRUE(SavePng(pic, dir / "tmp.png"));
    return *ReadBinaryFile(dir / "tmp.png");
}

// Encodes a mono tone of 2205 samples at 22050 Hz, a tenth of a second. With one channel the frame
// count equals the sample count, which is the number the clip test expects back.
std::vector<uint8_t> WavBytes() {
    std::vector<float> samples(2205);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(float(i) * 0.1f);
    ClipRef clip = MakeClip(std::move(samples), 1, 22050, "tone");
    return *EncodeClip(*clip, ClipFormat::Wav16);
}

// Writes a zip with the given entries, stored uncompressed so tests can damage the data.
void WriteZip(const std::string& path,
              const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (auto& [name, bytes] : entries) {
        // The final 0 leaves ownership with the caller: libzip keeps a pointer to the bytes and
        // reads them in zip_close, so `entries` has to stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        zip_int64_t idx = zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE);
        ASSERT_GE(idx, 0);
        zip_set_file_compression(z, zip_uint64_t(idx), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// A one-entry stored zip whose headers claim `claimedSize` bytes (through the zip64 extra
// field) while only `data` follows: what a forged or damaged download may say.
std::vector<uint8_t> ZipClaiming(const std::string& name, const std::string& data,
                                 uint64_t claimedSize) {
    std::vector<uint8_t> out;
    // The three integer writers emit the lowest byte first, as zip requires: u32(0x04034b50)
    // appends 50 4b 03 04.
    auto u16 = [&](uint32_t v) {
        for (int i = 0; i < 2; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u64 = [&](uint64_t v) {
        for (int i = 0; i < 8; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto bytes = [&](const std::string& s) { out.insert(out.end(), s.begin(), s.end()); };
    // The zip64 extra field: id 1, a payload of 16 bytes, then the uncompressed and the compressed
    // size. Only the uncompressed size is false. With its 4-byte head the field takes 20 bytes,
    // the extra length that both headers declare.
    auto extra = [&] {
        u16(0x0001);
        u16(16);
        u64(claimedSize);
        u64(data.size());
    };
    u32(0x04034b50);  // local header
    u16(45), u16(0), u16(0), u16(0), u16(0x21);
    // A CRC field of 0, then both 32-bit sizes at 0xffffffff, which tells a reader to take the
    // real sizes from the zip64 extra field.
    u32(0), u32(0xffffffff), u32(0xffffffff);
    u16(uint32_t(name.size())), u16(20);
    bytes(name);
    extra();
    bytes(data);
    size_t central = out.size();
    u32(0x02014b50);  // central directory
    u16(45), u16(45), u16(0), u16(0), u16(0), u16(0x21);
    u32(0), u32(0xffffffff), u32(0xffffffff);
    u16(uint32_t(name.size())), u16(20), u16(0), u16(0), u16(0);
    // External attributes, then the offset of the local header, 0 because the only entry starts
    // the file.
    u32(0), u32(0);
    bytes(name);
    extra();
    size_t centralSize = out.size() - central;
    u32(0x06054b50);  // end of central directory
    u16(0), u16(0), u16(1), u16(1);
    u32(uint32_t(centralSize)), u32(uint32_t(central));
    u16(0);
    return out;
}

// GoogleTest builds a new fixture for each test, so a test may overwrite or damage the file at
// `path` without affecting the next one.
class BundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir / "gr003_song";
        // The byte vectors are temporaries that live until this whole call ends, which covers the
        // zip_close inside it.
        WriteZip(path, {{"SongLIB.txt", {kSongList.begin(), kSongList.end()}},
                        {"pics/gr003_graphic.png", PngBytes(dir)},
                        {"m0.wav", WavBytes()}});
    }
    // Silences the error lines that the failure cases provoke on purpose.
    struct QuietLog {
        // Tied to scope, so stderr comes back on even when a failed ASSERT returns from the test
        // early.
        QuietLog() { log::SetStderrEnabled(false); }
        ~QuietLog() { log::SetStderrEnabled(true); }
    };
    TempFolder dir;
    std::string path;
};

// Lookup ignores case and accepts a name without its folder or extension, but an extension that is
// given must match: "SongLIB.ogg" does not fall back to "SongLIB.txt". Contains and LoadBytes are
// checked side by side because they must agree on every name.
TEST_F(BundleTest, AssetsAreFoundByNameWithOrWithoutExtension) {
    BundleRef b = Bundle::Open(path);
    ASSERT_TRUE(b);
    struct Case {
        const char* name;
        const char* entry;  // null: not found
    } cases[] = {
        {"SongLIB", "SongLIB.txt"},
        {"SongLIB.txt", "SongLIB.txt"},
        {"songlib", "SongLIB.txt"},
        {"gr003_graphic", "pics/gr003_graphic.png"},
        {"pics/gr003_graphic.png", "pics/gr003_graphic.png"},
        {"pics/gr003_graphic", "pics/gr003_graphic.png"},
        {"m0", "m0.wav"},
        {"m1", nullptr},
        {"SongLIB.ogg", nullptr},
        {"", nullptr},
    };
    QuietLog quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(b->Contains(c.name), c.entry != nullptr);
        auto bytes = b->LoadBytes(c.name);
        EXPECT_EQ(bytes.has_value(), c.entry != nullptr);
    }
    // Names come back in archive order with their stored case, folder and extension.
    EXPECT_EQ(b->GetAllAssetNames(),
              (std::vector<std::string>{"SongLIB.txt", "pics/gr003_graphic.png", "m0.wav"}));
}

TEST_F(BundleTest, TextPictureAndClipDecode) {
    BundleRef b = Bundle::Open(path);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->LoadText("SongLIB"), kSongList);

    PictureRef pic = b->LoadPicture("gr003_graphic");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width(), 4);
    EXPECT_EQ(pic->height(), 3);
    EXPECT_EQ(pic->GetPixel(0, 0).r, 1.0f);
    EXPECT_EQ(pic->GetPixel(3, 2).b, 1.0f);
    EXPECT_EQ(b->LoadPicture("gr003_graphic"), pic) << "decoded once, then shared";

    ClipRef clip = b->LoadAudioClip("m0");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 2205);
    EXPECT_EQ(clip->sampleRate(), 22050);

    QuietLog quiet;
    EXPECT_FALSE(b->LoadPicture("SongLIB")) << "text is not a picture";
    EXPECT_FALSE(b->LoadAudioClip("gr003_graphic"));
}

TEST_F(BundleTest, UnloadKeepsTakenAssetsAndDropsCachesOnRequest) {
    Engine engine;
    auto& bundles = engine.service<Bundles>();
    BundleRef kept = bundles.LoadFromFile(path);
    // Loading the same path twice gives two separate bundles, each with its own cache, so one can
    // be unloaded while the other stays.
    BundleRef dropped = bundles.LoadFromFile(path);
    ASSERT_TRUE(kept && dropped);
    PictureRef a = kept->LoadPicture("gr003_graphic");
    // The returned reference is a temporary that dies with this statement. Only the bundle's cache
    // still holds the picture, which makes it unused for the call below.
    std::weak_ptr<Picture> unused = dropped->LoadPicture("gr003_graphic");
    engine.UnloadUnusedAssets();
    EXPECT_TRUE(unused.expired()) << "held by nobody: dropped from the cache";
    PictureRef b = dropped->LoadPicture("gr003_graphic");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(kept->LoadPicture("gr003_graphic"), a) << "still held: kept in the cache";

    // The flag decides what happens to the cache: true drops it along with the archive, false in
    // UnloadAll below closes the archive but keeps what was already decoded.
    bundles.Unload(dropped, true);
    ASSERT_EQ(bundles.loaded().size(), 1u);
    bundles.UnloadAll(false);
    EXPECT_TRUE(bundles.loaded().empty());
    EXPECT_FALSE(kept->isOpen());

    EXPECT_EQ(a->width(), 4) << "taken assets outlive the archive";
    EXPECT_EQ(kept->LoadPicture("gr003_graphic"), a) << "cache kept";
    QuietLog quiet;
    // `b` still holds this very picture, yet the lookup fails: a bundle finds assets through its
    // cache or its archive, and both are gone here.
    EXPECT_FALSE(dropped->LoadPicture("gr003_graphic")) << "cache dropped, archive closed";
    EXPECT_FALSE(kept->LoadText("SongLIB")) << "nothing new is read once unloaded";
}

// `request` has to be set before the task starts, since the coroutine awaits the member.
// `doneFrame` records the frame in which it resumed.
struct AwaitBundle : Component {
    BundleRequestRef request;
    uint64_t doneFrame = 0;
    FrameTask Run(Engine& engine) {
        co_await request;
        doneFrame = engine.frameCount();
    }
};

TEST_F(BundleTest, AsyncOpenIsPickedUpByTheFramePoll) {
    Engine engine;
    auto& bundles = engine.service<Bundles>();
    BundleRequestRef ok = bundles.LoadFromFileAsync(path);
    BundleRequestRef bad = bundles.LoadFromFileAsync(dir / "missing");
    auto& waiter = engine.CreateObject("Waiter").add<AwaitBundle>();
    waiter.request = ok;
    waiter.StartTask(waiter.Run(engine));
    EXPECT_FALSE(ok->IsDone()) << "only a frame poll completes a request";

    QuietLog quiet;
    // The reads run on the workers; their results wait for the next frame's hand-over.
    engine.service<Workers>().Drain();
    EXPECT_FALSE(ok->IsDone() || bad->IsDone());
    engine.Frame(1.0f / 60);
    ASSERT_TRUE(ok->IsDone() && bad->IsDone());
    EXPECT_EQ(waiter.doneFrame, engine.frameCount()) << "the task resumes in that frame";
    ASSERT_TRUE(ok->bundle());
    EXPECT_EQ(ok->bundle()->LoadText("SongLIB"), kSongList);
    EXPECT_FALSE(bad->bundle());
    EXPECT_FALSE(bad->error().empty());
    // The failed request adds nothing to the list of loaded bundles.
    EXPECT_EQ(bundles.loaded().size(), 1u);
}

TEST_F(BundleTest, DamagedFilesFailToOpenCleanly) {
    auto whole = *ReadBinaryFile(path);
    auto write = [&](const std::string& name, std::vector<uint8_t> bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is opened as a bundle.
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return dir / name;
    };
    std::vector<uint8_t> garbage(4096);
    // A repeatable pattern rather than random data: i = 1 gives 7919 >> 3 = 989, stored as 221.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 7919u >> 3);
    // A zip's directory sits at its end, so losing the second half removes it. Cutting 10 bytes
    // leaves the 22-byte end record incomplete although all entry data is intact.
    const std::vector<std::string> files = {
        write("truncated", {whole.begin(), whole.begin() + whole.size() / 2}),
        write("tail-cut", {whole.begin(), whole.end() - 10}),
        write("garbage", garbage),
        write("empty", {}),
        dir / "missing",
    };
    std::vector<std::string> errors;
    QuietLog quiet;
    // Observers still receive lines while stderr is muted. Clearing the list per file lets the
    // loop require exactly one error for each failed open.
    int id = log::AddObserver([&](LogLevel l, std::string_view, std::string_view text) {
        if (l == LogLevel::Error) errors.emplace_back(text);
    });
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        errors.clear();
        std::string why;
        EXPECT_FALSE(Bundle::Open(f, &why));
        EXPECT_FALSE(why.empty());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(f), std::string::npos) << "the log line names the file";
    }
    log::RemoveObserver(id);
}

TEST_F(BundleTest, DamagedEntryDataFailsToReadButOthersStillLoad) {
    auto bytes = *ReadBinaryFile(path);
    // Flip bytes inside the stored song list: its CRC no longer matches.
    std::string raw(bytes.begin(), bytes.end());
    // The plain text can be found in the archive only because WriteZip stores entries
    // uncompressed.
    size_t at = raw.find("Second Song");
    ASSERT_NE(at, std::string::npos);
    bytes[at] ^= 0xff;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    BundleRef b = Bundle::Open(path);
    // Opening still succeeds, since the directory is untouched; the damage shows only when the
    // entry itself is read.
    ASSERT_TRUE(b);
    QuietLog quiet;
    EXPECT_FALSE(b->LoadText("SongLIB"));
    EXPECT_TRUE(b->LoadPicture("gr003_graphic"));
}

TEST_F(BundleTest, EntryClaimingAHugeSizeFailsWithoutTakingTheMemory) {
    auto zip = ZipClaiming("SongLIB.txt", "First Song", uint64_t(1) << 62);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(zip.data()), std::streamsize(zip.size()));
    QuietLog quiet;
    BundleRef b = Bundle::Open(path);
    if (!b) return;  // refusing the archive outright is as good
    EXPECT_FALSE(b->LoadText("SongLIB"));
}

TEST_F(BundleTest, AnEntryThatInflatesPastTheCapIsRefusedAndOthersStillLoad) {
    // Zeros squeeze into a few kilobytes of the archive and inflate past the cap.
    const std::vector<uint8_t> bomb(size_t(Bundle::kMaxEntryBytes) + 1, 0);
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    // No compression method is set here, unlike in WriteZip, so libzip deflates the entries. The
    // file size check below confirms that the zeros really shrank.
    zip_file_add(z, "SongLIB.txt", zip_source_buffer(z, kSongList.data(), kSongList.size(), 0), 0);
    zip_file_add(z, "m1.ogg", zip_source_buffer(z, bomb.data(), bomb.size(), 0), 0);
    ASSERT_EQ(zip_close(z), 0);
    ASSERT_LT(FileSize(path), 1 << 20);
    QuietLog quiet;
    BundleRef b = Bundle::Open(path);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->LoadBytes("m1"));
    EXPECT_EQ(b->LoadText("SongLIB"), kSongList);
}

TEST(PictureLimits, PicturesLargerThanATextureAreRefusedBeforeDecoding) {
    TempFolder dir;
    auto encoded = [&](int w, int h, bool png) {
        Picture pic(w, h);
        const std::string file = dir / (png ? "p.png" : "p.jpg");
        EXPECT_TRUE(png ? SavePng(pic, file) : SaveJpeg(pic, file));
        return *ReadBinaryFile(file);
    };
    // Headers claiming a huge size with only a small picture's data behind them.
    auto forged = [&](bool png) {
        std::vector<uint8_t> bytes = encoded(8, 8, png);
        if (png) {
            // The width starts at byte 16, after the 8-byte signature and the chunk's 4-byte
            // length and 4-byte type. Numbers are big-endian: 00 01 86 A0 is 100000.
            for (size_t at : {16u, 20u}) {  // IHDR width and height, 100000 each
                bytes[at] = 0, bytes[at + 1] = 0x01, bytes[at + 2] = 0x86, bytes[at + 3] = 0xA0;
            }
        } else {
            // Starts after the 2-byte start marker. From the frame marker, 2 length bytes and 1
            // precision byte follow, so the height is at +5 and the width at +7; EA 60 is 60000.
            // The loop bound keeps i + 8 inside the data.
            for (size_t i = 2; i + 9 < bytes.size(); ++i)
                if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {  // baseline frame: 60000 x 60000
                    bytes[i + 5] = bytes[i + 7] = 0xEA, bytes[i + 6] = bytes[i + 8] = 0x60;
                    break;
                }
        }
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool decoded;
    };
    const int side = kLargestTextureSide;
    // The limit itself is allowed and one more is not, tried on the width with PNG and on the
    // height with JPEG.
    const Case cases[] = {
        {"png at the limit", encoded(side, 1, true), true},
        {"png one wider", encoded(side + 1, 1, true), false},
        {"jpeg one taller", encoded(8, side + 1, false), false},
        {"forged png", forged(true), false},
        {"forged jpeg", forged(false), false},
    };
    log::SetStderrEnabled(false);
    for (const Case& c : cases) {
        PictureRef pic = DecodePicture(c.bytes.data(), c.bytes.size(), c.what);
        EXPECT_EQ(pic != nullptr, c.decoded) << c.what;
    }
    log::SetStderrEnabled(true);
    int w = 0, h = 0;
    // Entry 4 is the forged JPEG. Reading 60000 from its header proves that the forgery reached
    // the frame header and that the size can be known without decoding.
    ASSERT_TRUE(PictureHeaderSize(cases[4].bytes.data(), cases[4].bytes.size(), w, h));
    EXPECT_EQ(w, 60000);
    EXPECT_EQ(h, 60000);
}

}  // namespace
