#pragma once
// The pictures of a cloud folder, drawn in code from a seed: member avatars, group banners,
// MV stills, reward photos and feed pictures. Same arguments, same pixels; any thread.
#include <cstdint>
#include <string>
#include <vector>

#include "content/pack/StillProps.h"
#include "platform/gfx/Picture.h"

namespace contentpack {

// A small deterministic generator (SplitMix64), independent of the game's shared one.
class PackRng {
public:
    explicit PackRng(uint64_t seed) : state_(seed) {}
    // A generator for one piece of work: the same (seed, a, b, c) always gives the same one.
    static PackRng For(uint64_t seed, uint64_t a, uint64_t b = 0, uint64_t c = 0);
    uint64_t Next();
    int Int(int lo, int hiExclusive);  // lo when the range is empty
    float Real(float lo, float hi);    // both ends included
    template <class T>
    const T& Pick(const std::vector<T>& v) {
        return v[size_t(Int(0, int(v.size())))];
    }

private:
    uint64_t state_;
};

// First letters of up to two words ("Moonlit Parade" -> "MP", "Yunel" -> "YU").
std::string InitialsOf(const std::string& text);

constexpr int kAvatarSize = 256;
constexpr int kBannerWidth = 1024, kBannerHeight = 512;
constexpr int kStillWidth = 720, kStillHeight = 810;  // the puzzle's 8 x 9 grid, portrait
constexpr int kRewardWidth = 480, kRewardHeight = 640;

// A round face on a coloured disc with the member's initials; the hue follows the member's
// place in the group and the hair style and face change with it, so members differ at a glance.
eng::PictureRef PaintAvatar(int groupNumber, int member, int memberCount, const std::string& name,
                            uint64_t seed);
eng::PictureRef PaintBanner(int groupNumber, const std::string& groupName,
                            const std::string& fandomName, const std::vector<std::string>& members,
                            uint64_t seed);
// An MV still: the subject's setting, its prop large enough to tell from a few of the puzzle's
// blocks, a second prop where the title has one, and some of the group's `memberCount`
// members posing beside them. It takes no text and draws none: the title is named by what it
// pictures.
eng::PictureRef PaintStill(int groupNumber, int index, int memberCount, const StillSubject& subject,
                           uint64_t seed);
// A "photo" of the group: backdrop, members posing, the group name and the photo number.
eng::PictureRef PaintReward(int groupNumber, int number, const std::string& groupName,
                            int memberCount, uint64_t seed);
// A poster or news picture with a headline.
eng::PictureRef PaintFeedPicture(int width, int height, const std::string& headline, int index,
                                 uint64_t seed);

}  // namespace contentpack
