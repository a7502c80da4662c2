// The MV stills of the content packs: each pictures its title (the head noun's prop, the
// modifier's setting or second prop, the adjective's palette) and shows no text, so the puzzle
// is solved by recognising what the picture shows; the stills of a group never look alike.
// With FANGAME_SHOT_DIR set, one group's stills are also kept there as a contact sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "content/pack/PackArt.h"
#include "content/pack/SongSynth.h"
#include "content/pack/StillProps.h"
#include "platform/storage/PictureCodec.h"
#include "support/TempFolder.h"

using namespace contentpack;

namespace {

constexpr uint32_t kSeed = 20201225;
constexpr int kStills = 25;  // a group's stills in the local cloud
constexpr int kMembers = 5;

// A still takes numbers only: nothing it is given could be printed on it.
static_assert(std::is_same_v<decltype(&PaintStill),
                             eng::PictureRef (*)(int, int, int, const StillSubject&, uint64_t)>);
static_assert(std::is_trivially_copyable_v<StillSubject>);

std::vector<std::string> Strings(const std::vector<const char*>& words) {
    return {words.begin(), words.end()};
}

TEST(MvStills, EveryWordOfTheTitleMakerIsDrawnOrKnownNotToBe) {
    const auto nouns = Strings(TitleHeadNouns());
    EXPECT_GE(nouns.size(), 80u);
    for (const std::string& noun : nouns) EXPECT_GE(PropOf(noun), 0) << noun;
    // No prop for a word the title maker no longer uses.
    EXPECT_EQ(PropNames().size(), nouns.size());

    const auto adjectives = Strings(TitleAdjectives());
    for (const std::string& a : adjectives)
        EXPECT_NE(std::find(PaletteNames().begin(), PaletteNames().end(), a), PaletteNames().end())
            << a << " has no palette";
    const auto modifiers = Strings(TitleModifiers());
    int drawn = 0;
    for (const std::string& m : modifiers) {
        const bool setting = SettingOf(m) != StillSetting::Stage;
        const bool prop = std::find(SecondPropNames().begin(), SecondPropNames().end(), m) !=
                          SecondPropNames().end();
        EXPECT_FALSE(setting && prop) << m << " is drawn twice";
        drawn += setting || prop;
    }
    // Only names of days and a cloth have nothing to draw.
    EXPECT_GE(drawn, int(modifiers.size()) - 4);
    for (const std::string& m : SecondPropNames())
        EXPECT_NE(std::find(modifiers.begin(), modifiers.end(), m), modifiers.end()) << m;
}

TEST(MvStills, TheSubjectComesFromTheTitlesWords) {
    struct Case {
        TitleWords words;
        StillSetting setting;
        bool second, palette;
    } cases[] = {
        {{"Neon", "Ocean", "Kite"}, StillSetting::Ocean, false, true},
        {{"", "Cherry", "Penguin"}, StillSetting::Stage, true, false},
        {{"Frosty", "", "Tiara"}, StillSetting::Stage, false, true},
        {{"", "Tuesday", "Robot"}, StillSetting::Stage, false, false},
        {{"", "", "Yo-Yo"}, StillSetting::Stage, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.noun);
        const StillSubject s = SubjectOf(c.words);
        EXPECT_EQ(s.prop, PropOf(c.words.noun));
        EXPECT_EQ(s.setting, c.setting);
        EXPECT_EQ(s.secondProp >= 0, c.second);
        EXPECT_EQ(s.palette >= 0, c.palette);
    }
    // Every group's titles name their parts: a head noun always, the others as written.
    for (int group = 0; group < 29; ++group)
        for (const SongSpec& song : PlanSongs(group, kSeed, kStills)) {
            ASSERT_FALSE(song.words.noun.empty()) << song.title;
            EXPECT_NE(song.title.find(song.words.noun), std::string::npos) << song.title;
            EXPECT_NE(song.title.find(song.words.adjective), std::string::npos) << song.title;
            EXPECT_NE(song.title.find(song.words.modifier), std::string::npos) << song.title;
        }
}

// The picture shrunk to blocks of `block` pixels, averaged.
std::vector<float> Blocks(const eng::Picture& pic, int block) {
    std::vector<float> out;
    for (int by = 0; by + block <= pic.height(); by += block)
        for (int bx = 0; bx + block <= pic.width(); bx += block)
            for (int ch = 0; ch < 3; ++ch) {
                float sum = 0;
                for (int y = by; y < by + block; ++y)
                    for (int x = bx; x < bx + block; ++x)
                        sum += pic.data()[(size_t(y) * size_t(pic.width()) + size_t(x)) * 4 +
                                          size_t(ch)];
                out.push_back(sum / float(block * block * 255));
            }
    return out;
}

float Difference(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    return sum / float(a.size());
}

TEST(MvStills, AGroupsStillsNeverLookAlike) {
    for (int group = 0; group < 29; ++group) {
        std::set<int> props;
        for (const SongSpec& song : PlanSongs(group, kSeed, kStills))
            props.insert(SubjectOf(song.words).prop);
        EXPECT_EQ(props.size(), size_t(kStills)) << "group " << group << " repeats a prop";
    }

    // One group painted: block by block, every pair of stills differs plainly.
    const int group = 3;
    const auto songs = PlanSongs(group, kSeed, kStills);
    std::vector<std::vector<float>> blocks;
    for (int i = 0; i < kStills; ++i) {
        const auto pic = PaintStill(group, i, kMembers, SubjectOf(songs[size_t(i)].words), kSeed);
        ASSERT_EQ(pic->width(), kStillWidth);
        ASSERT_EQ(pic->height(), kStillHeight);
        blocks.push_back(Blocks(*pic, 45));
    }
    float closest = 1;
    for (int i = 0; i < kStills; ++i)
        for (int j = i + 1; j < kStills; ++j)
            closest = std::min(closest, Difference(blocks[i], blocks[j]));
    EXPECT_GT(closest, 0.05f);

    // The same subject painted again gives the same pixels.
    const auto again = PaintStill(group, 0, kMembers, SubjectOf(songs[0].words), kSeed);
    EXPECT_EQ(Blocks(*again, 45), blocks[0]);
}

// One group's 25 stills on a sheet, a third of their size, in title order.
TEST(MvStillsSheet, OneGroupsStills) {
    const char* dir = std::getenv("FANGAME_SHOT_DIR");
    TempFolder tmp;
    const std::string folder = dir && *dir ? dir : tmp.path();
    const int group = 3, cols = 5, third = 3;
    const int w = kStillWidth / third, h = kStillHeight / third;
    auto sheet = eng::MakePicture(w * cols, h * ((kStills + cols - 1) / cols));
    const auto songs = PlanSongs(group, kSeed, kStills);
    for (int i = 0; i < kStills; ++i) {
        const auto pic = PaintStill(group, i, kMembers, SubjectOf(songs[size_t(i)].words), kSeed);
        const int ox = (i % cols) * w, oy = (i / cols) * h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int ch = 0; ch < 4; ++ch) {
                    int sum = 0;
                    for (int dy = 0; dy < third; ++dy)
                        for (int dx = 0; dx < third; ++dx)
                            sum += pic->data()[(size_t(y * third + dy) * size_t(kStillWidth) +
                                                size_t(x * third + dx)) *
                                                   4 +
                                               size_t(ch)];
                    sheet->data()[(size_t(oy + y) * size_t(sheet->width()) + size_t(ox + x)) * 4 +
                                  size_t(ch)] = uint8_t(sum / (third * third));
                }
    }
    EXPECT_TRUE(eng::SavePng(*sheet, folder + "/mv_stills_gr003.png"));
}

}  // namespace
