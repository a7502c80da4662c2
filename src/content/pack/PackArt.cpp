/*
 * Paints the pictures of the cloud folder from code: avatars, banners, stills, reward photos and
 * feed pictures. Each Paint function makes a picture, sets up a PackRng from the seed, a number
 * for the kind of picture and the picture's own numbers, and then paints from back to front, so
 * later shapes cover earlier ones. The random stream is local to the call, so the order in which
 * pictures are made doesn't change its numbers. GroupHue, MemberHue, kSkins and Figure serve
 * several painters, which keeps a member's hue and skin tone the same from picture to picture.
 */
#include "content/pack/PackArt.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "content/pack/PackPaint.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/ui/TextLabel.h"

namespace contentpack {

using eng::Color;
using eng::Painter;
using eng::Picture;
using eng::PictureRef;
using eng::Vec2;
namespace sdf = eng::sdf;

PackRng PackRng::For(uint64_t seed, uint64_t a, uint64_t b, uint64_t c) {
    PackRng r(seed ^ 0x9E3779B97F4A7C15ull);
    // The keys are folded in one after the other, with the state advanced in between, so their
    // order counts: group 1, member 2 gets another stream than group 2, member 1.
    for (uint64_t v : {a, b, c}) r.state_ ^= r.Next() + v * 0xD1B54A32D192ED03ull;
    r.Next();
    return r;
}

uint64_t PackRng::Next() {
    // A SplitMix64 step: the state only ever moves on by a fixed odd constant, and the shifts and
    // multiplications scramble a copy of it. Changing any constant here changes the random choices
    // in the pictures.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int PackRng::Int(int lo, int hi) {
    // The upper end is left out, so Int(0, 4) gives 0 to 3. An empty range returns lo without
    // drawing a number, and the stream then stands still.
    if (hi <= lo) return lo;
    return lo + int(Next() % uint64_t(hi - lo));
}

float PackRng::Real(float lo, float hi) {
    // The top 53 bits fit a double exactly, and dividing by the largest such value gives 0 to 1
    // with both ends possible.
    return lo + (hi - lo) * float(double(Next() >> 11) / double((1ull << 53) - 1));
}

std::string InitialsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string cur;
    for (char c : text) {
        // The cast is needed because isalnum is undefined for negative char values. In the default
        // C locale the bytes of non-ASCII letters count as separators, so a name made only of them
        // gives an empty result.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            cur += c;
        } else if (!cur.empty()) {
            words.push_back(cur);
            cur.clear();
        }
    }
    if (!cur.empty()) words.push_back(cur);
    std::string out;
    // A single word gives its first two letters, several words the first letter of the first two:
    // "mina" becomes "MI" and "Ann Bo Cy" becomes "AB".
    if (words.size() == 1) {
        out = words[0].substr(0, 2);
    } else {
        for (size_t i = 0; i < words.size() && out.size() < 2; ++i) out += words[i][0];
    }
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

namespace {

// Hues of a group's members: spread round the wheel from the group's own hue.
float GroupHue(int group) {
    // The step of 0.137 sets neighbouring groups clearly apart, and fmod folds the value back into
    // one turn: group 8 gives 1.096, so 0.096.
    return std::fmod(group * 0.137f, 1.0f);
}
float MemberHue(int group, int member, int count) {
    // Four members lie a quarter turn apart. The sum may pass 1, and the lower bound of 1 on the
    // count avoids a division by zero.
    return GroupHue(group) + float(member) / float(std::max(1, count));
}

const std::array<Color, 5> kSkins = {Color::RGB(0xF6D5B8), Color::RGB(0xEBC29E),
                                     Color::RGB(0xD9A77E), Color::RGB(0xF3DCCB),
                                     Color::RGB(0xC99069)};

// Text centred on `centre`, made smaller when wider than maxWidth.
void Text(Painter& p, const std::string& text, float px, bool bold, Color col, Vec2 centre,
          float maxWidth, bool shadow = false) {
    // The text is rendered in white because only its alpha is used below; the colour comes in when
    // the pixels are blended, so one rendering serves both the shadow and the text.
    PictureRef t = eng::RenderTextPicture(text, px, bold, Color::White());
    if (!t) return;
    if (t->width() > maxWidth) {
        // Rendered again at a smaller size instead of shrinking the pixels: text 1000 wide at 84
        // px with room for 760 comes out at about 64 px.
        t = eng::RenderTextPicture(text, px * maxWidth / float(t->width()), bold, Color::White());
        if (!t) return;
    }
    const int x0 = int(std::lround(centre.x - t->width() / 2.0f));
    const int y0 = int(std::lround(centre.y - t->height() / 2.0f));
    auto blit = [&](int ox, int oy, Color c) {
        for (int y = 0; y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x) {
                uint8_t a = t->data()[(size_t(y) * t->width() + x) * 4 + 3];
                if (a) p.BlendPixel(x0 + x + ox, y0 + y + oy, c, a / 255.0f);
            }
    };
    // The shadow goes first, so that the text covers it.
    if (shadow) blit(3, 3, Color(0, 0, 0, 0.45f));
    blit(0, 0, col);
}

// A standing figure: head, hair, body in the member's colour, arms by pose.
void Figure(Painter& p, Vec2 foot, float height, Color outfit, Color skin, Color hair, int pose) {
    // All measures follow from the height, so the figure scales as a whole: at 200 the head radius
    // is 24, half the body width 34 and an arm 56. The top of the head lies at foot.y - height.
    const float headR = height * 0.12f;
    const Vec2 head{foot.x, foot.y - height + headR};
    const float bodyTop = head.y + headR * 1.1f, bodyW = height * 0.17f;
    const Vec2 shoulderL{foot.x - bodyW * 0.9f, bodyTop + headR * 0.5f};
    const Vec2 shoulderR{foot.x + bodyW * 0.9f, bodyTop + headR * 0.5f};
    const float arm = height * 0.28f, thick = height * 0.055f;
    auto armTo = [&](Vec2 from, float angle) {
        Vec2 to{from.x + std::cos(angle) * arm, from.y + std::sin(angle) * arm};
        p.Line(from, to, thick, skin);
    };
    // Angles run from the positive x axis, and a positive sine points down the picture. A left arm
    // mirrors a right one by taking pi minus its angle: 1.7 hangs the right arm down, and 3.1416 -
    // 1.7 does the same on the left.
    const float down = 1.9f, up = -1.1f;  // radians, y down
    switch (pose % 4) {
        case 0:
            armTo(shoulderL, 3.1416f - down + 0.2f);
            armTo(shoulderR, down - 0.2f);
            break;
        case 1:
            armTo(shoulderL, 3.1416f - up);
            armTo(shoulderR, up);
            break;
        case 2:
            armTo(shoulderL, 3.1416f - down + 0.2f);
            armTo(shoulderR, up - 0.3f);
            break;
        default:
            armTo(shoulderL, 3.1416f + 0.2f);
            armTo(shoulderR, -0.2f);
            break;
    }
    // Legs, then the body over them.
    p.Line({foot.x - bodyW * 0.45f, foot.y - height * 0.3f}, {foot.x - bodyW * 0.55f, foot.y},
           thick * 1.2f, Color(0.12f, 0.12f, 0.18f));
    p.Line({foot.x + bodyW * 0.45f, foot.y - height * 0.3f}, {foot.x + bodyW * 0.55f, foot.y},
           thick * 1.2f, Color(0.12f, 0.12f, 0.18f));
    p.FillRoundedRect(foot.x - bodyW, bodyTop, bodyW * 2, height * 0.42f, bodyW * 0.5f, outfit);
    // The face is a slightly smaller circle set a little lower, which leaves a rim of hair round
    // the top. The shape after it lays the fringe back over the forehead.
    p.FillCircle(head, headR * 1.08f, hair);
    p.FillCircle({head.x, head.y + headR * 0.15f}, headR * 0.92f, skin);
    p.FillShape(
        [&](Vec2 q) {
            // Distances are negative inside a shape, so intersecting with q.y minus a level keeps
            // just the part above that level. The hair styles in PaintAvatar are cut the same way.
            return sdf::Intersect(sdf::Circle(q, head, headR * 1.08f),
                                  q.y - (head.y - headR * 0.25f));
        },
        hair, Around(head, headR * 1.1f, headR * 1.1f));
}

}  // namespace

PictureRef PaintAvatar(int group, int member, int memberCount, const std::string& name,
                       uint64_t seed) {
    auto pic = eng::MakePicture(kAvatarSize, kAvatarSize);
    pic->name = name;
    // The second argument numbers the kind of picture, 1 to 5 across the painters, so an avatar
    // doesn't repeat the random choices of a still with the same group and index.
    PackRng rng = PackRng::For(seed, 1, uint64_t(group), uint64_t(member));
    const float hue = MemberHue(group, member, memberCount);
    const Vec2 c{128, 128};
    {
        Painter p(*pic);
        p.FillCircle(c, 127, Hsv(hue, 0.45f, 0.97f));
        p.Ring(c, 119, 8, Hsv(hue, 0.75f, 0.75f));
        // The banner, stills and reward photos pick the skin by the same sum of group and member;
        // changing it in one place would make a member look different there.
        const Color skin = kSkins[size_t((group + member) % int(kSkins.size()))];
        const Color hair =
            Hsv(hue + rng.Real(0.4f, 0.6f), rng.Real(0.3f, 0.7f), rng.Real(0.15f, 0.45f));
        const Vec2 face{128, 118};
        const float fr = 60;
        const int style = member % 4;
        if (style == 3) Ellipse(p, {128, 140}, 76, 84, hair);  // long hair behind the face
        // Shoulders.
        p.FillShape(
            [&](Vec2 q) {
                // The ellipse is cut by a circle of radius 124 so that the shoulders stay within
                // the background disc of radius 127.
                return sdf::Intersect(sdf::Ellipse(q, {128, 250}, 92, 66), sdf::Circle(q, c, 124));
            },
            Hsv(hue, 0.7f, 0.6f), Painter::Bounds{30, 180, 226, 256});
        p.FillCircle(face, fr, skin);
        switch (style) {
            case 0:  // straight fringe
                p.FillShape(
                    [&](Vec2 q) {
                        return sdf::Intersect(sdf::Circle(q, face, fr + 8), q.y - (face.y - 18));
                    },
                    hair, Around(face, fr + 10, fr + 10));
                break;
            case 1: {  // spikes
                for (int i = 0; i < 5; ++i) {
                    // With a face radius of 60 the spikes stand at x 78, 103, 128, 153 and 178.
                    // Each is 44 wide at the foot, so neighbours overlap, and the cap painted
                    // afterwards joins them.
                    float x = face.x - fr + 10 + i * (fr * 2 - 20) / 4;
                    std::array<Vec2, 3> tri = {Vec2{x - 22, face.y - 30}, Vec2{x + 22, face.y - 30},
                                               Vec2{x + rng.Real(-8, 8), face.y - fr - 34}};
                    p.FillPolygon(tri, hair);
                }
                p.FillShape(
                    [&](Vec2 q) {
                        return sdf::Intersect(sdf::Circle(q, face, fr + 6), q.y - (face.y - 26));
                    },
                    hair, Around(face, fr + 8, fr + 8));
                break;
            }
            case 2:  // bun on top
                p.FillCircle({face.x, face.y - fr - 10}, 28, hair);
                p.FillShape(
                    [&](Vec2 q) {
                        return sdf::Intersect(sdf::Circle(q, face, fr + 6), q.y - (face.y - 22));
                    },
                    hair, Around(face, fr + 8, fr + 8));
                break;
            default:  // side parting
                p.FillShape(
                    [&](Vec2 q) {
                        // The union keeps hair that is either above y 94 or left of x 98, so it
                        // runs across the forehead and down one side of the face.
                        return sdf::Intersect(sdf::Circle(q, face, fr + 8),
                                              sdf::Union(q.y - (face.y - 24), q.x - (face.x - 30)));
                    },
                    hair, Around(face, fr + 10, fr + 10));
                break;
        }
        // Eyes: open or smiling shut, by member.
        const Color ink = Color::RGB(0x2B2230);
        for (float dx : {-22.0f, 22.0f}) {
            Vec2 e{face.x + dx, face.y + 4};
            // Hair changes with member % 4 and the eyes after every four members, so members 0 to
            // 7 of a group all differ in one or the other; member 8 has the hair style and eyes of
            // member 0 again.
            if ((member / 4 + group) % 2 == 0) {
                p.FillCircle(e, 7, ink);
                p.FillCircle({e.x + 2, e.y - 2}, 2.2f, Color::White());
            } else {
                p.FillShape(
                    [&](Vec2 q) {
                        // The level is taken the other way round here, so the lower part of the
                        // ring remains and forms an upward-opening arc. The mouth below is made
                        // likewise.
                        return sdf::Intersect(sdf::Outline(sdf::Circle(q, {e.x, e.y + 5}, 9), 3.5f),
                                              (e.y + 3) - q.y);
                    },
                    ink, Around(e, 14, 14));
            }
        }
        p.FillCircle({face.x - 36, face.y + 24}, 9, Color(1, 0.45f, 0.55f, 0.35f));
        p.FillCircle({face.x + 36, face.y + 24}, 9, Color(1, 0.45f, 0.55f, 0.35f));
        // The radius is 14, 18 or 22. The largest circle ends at y 154, just above the badge,
        // which starts at 160.
        const float mouth = 14 + float(member % 3) * 4;
        p.FillShape(
            [&](Vec2 q) {
                return sdf::Intersect(sdf::Outline(sdf::Circle(q, {face.x, face.y + 14}, mouth), 4),
                                      (face.y + 22) - q.y);
            },
            Color::RGB(0xB3404A), Around({face.x, face.y + 24}, mouth + 4, mouth + 4));
        // Initials on a badge, large enough to read where the games draw avatars small (the
        // lane game: about 58 px across on a 540 x 960 phone, so 58 / 256 of these).
        p.FillRoundedRect(58, 160, 140, 66, 33, Hsv(hue, 0.8f, 0.45f, 0.92f));
        // The badge is 140 wide and centred on x 128, so a limit of 124 leaves at least 8 px free
        // on either side of the letters.
        Text(p, InitialsOf(name), 56, true, Color::White(), {128, 193}, 124);
    }
    return pic;
}

PictureRef PaintBanner(int group, const std::string& groupName, const std::string& fandomName,
                       const std::vector<std::string>& members, uint64_t seed) {
    auto pic = eng::MakePicture(kBannerWidth, kBannerHeight);
    pic->name = groupName;
    PackRng rng = PackRng::For(seed, 2, uint64_t(group));
    const float hue = GroupHue(group);
    VerticalGradient(*pic, Hsv(hue, 0.65f, 0.55f), Hsv(hue + 0.12f, 0.55f, 0.95f));
    {
        Painter p(*pic);
        for (int i = 0; i < 18; ++i)
            Glow(p, {rng.Real(0, kBannerWidth), rng.Real(0, kBannerHeight)}, rng.Real(30, 110),
                 Hsv(hue + rng.Real(-0.1f, 0.2f), 0.3f, 1, rng.Real(0.2f, 0.5f)));
        // Stage floor and the members lined up on it.
        p.FillRect(0, 420, kBannerWidth, 92, Hsv(hue, 0.5f, 0.25f, 0.85f));
        // An empty member list still gets one figure, and the divisions by n in MemberHue and by n
        // + 1 below stay valid.
        const int n = std::max<int>(1, int(members.size()));
        for (int m = 0; m < n; ++m) {
            // The figures divide the width into n + 1 equal gaps: four members stand at one to
            // four fifths of it. With a height of 200 and the feet at 470 their heads begin at y
            // 270, below the caption panel, which ends at 210.
            float x = kBannerWidth * (m + 1.0f) / (n + 1.0f);
            Figure(p, {x, 470}, 200, Hsv(MemberHue(group, m, n), 0.6f, 0.85f),
                   kSkins[size_t((group + m) % int(kSkins.size()))], Hsv(hue + 0.5f, 0.4f, 0.25f),
                   m + group);
        }
        p.FillRoundedRect(112, 60, 800, 150, 40, Color(0, 0, 0, 0.28f));
        Text(p, groupName, 84, true, Color::White(), {512, 122}, 760, true);
        Text(p, fandomName, 34, false, Color(1, 1, 1, 0.9f), {512, 186}, 700);
    }
    return pic;
}

PictureRef PaintStill(int group, int index, int memberCount, const StillSubject& subject,
                      uint64_t seed) {
    auto pic = eng::MakePicture(kStillWidth, kStillHeight);
    PackRng rng = PackRng::For(seed, 3, uint64_t(group), uint64_t(index));
    const StillPalette pal = PaletteFor(subject, GroupHue(group), index);
    const float W = kStillWidth, H = kStillHeight, ground = H - 190;
    // The setting gets a number from this stream as its seed; drawing another number before it
    // would change the background and everything after it.
    PaintSetting(*pic, subject.setting, pal, ground, rng.Next());
    {
        Painter p(*pic);
        // Where the prop stands and who stands beside it changes from still to still; the prop
        // stays large, so a few uncovered blocks of the puzzle already show a part of it.
        struct Layout {
            Vec2 prop;
            float propSize;
            std::array<float, 3> members;
            int count;
            Vec2 second;
        };
        // The index picks the layout in turn, so still 5 uses the second one, with the prop on the
        // left and the members on the right. Where the count is 2, the third member position is a
        // filler that isn't read.
        static const std::array<Layout, 4> kLayouts{{
            {{360, 290}, 400, {105, 615, 0}, 2, {360, 565}},
            {{265, 285}, 400, {520, 645, 0}, 2, {110, 570}},
            {{455, 285}, 400, {75, 200, 0}, 2, {610, 570}},
            {{360, 250}, 360, {130, 360, 590}, 3, {625, 450}},
        }};
        const Layout& at = kLayouts[size_t(index % int(kLayouts.size()))];
        for (int k = 0; k < 10; ++k)
            p.FillCircle({rng.Real(0, W), rng.Real(0, ground - 200)}, rng.Real(2, 5),
                         pal.light.WithAlpha(0.7f));
        Glow(p, at.prop, at.propSize * 0.72f, pal.light.WithAlpha(0.5f));
        PaintProp(p, subject.prop, at.prop, at.propSize, pal);
        const int n = std::max(1, memberCount);
        // Limited to the group's size, so nobody appears twice in one still.
        const int shown = std::min(at.count, n);
        for (int s = 0; s < shown; ++s) {
            // The first member moves on with each still and wraps round: in a group of five, still
            // 4 shows members 4 and 0.
            const int m = (index + s) % n;
            Figure(p, {at.members[size_t(s)] + rng.Real(-12, 12), H - 48},
                   rng.Real(260, 300) * (at.count == 3 ? 0.85f : 1.0f),
                   Hsv(MemberHue(group, m, n), 0.65f, 0.85f),
                   kSkins[size_t((group + m) % int(kSkins.size()))],
                   Hsv(GroupHue(group) + 0.55f, 0.5f, 0.2f), rng.Int(0, 4));
        }
        // A negative number means no second prop. It is painted last, so it lies over the figures
        // where they meet.
        if (subject.secondProp >= 0) {
            Glow(p, at.second, 130, Color(1, 1, 1, 0.35f));
            PaintSecondProp(p, subject.secondProp, at.second, 190, pal);
        }
    }
    return pic;
}

PictureRef PaintReward(int group, int number, const std::string& groupName, int memberCount,
                       uint64_t seed) {
    auto pic = eng::MakePicture(kRewardWidth, kRewardHeight);
    pic->name = groupName + " " + std::to_string(number);
    PackRng rng = PackRng::For(seed, 4, uint64_t(group), uint64_t(number));
    // Each photo number shifts the hue by 0.173, so consecutive photos of a group differ in
    // colour.
    const float hue = GroupHue(group) + number * 0.173f;
    const float W = kRewardWidth, H = kRewardHeight;
    VerticalGradient(*pic, Hsv(hue, rng.Real(0.3f, 0.7f), rng.Real(0.6f, 0.95f)),
                     Hsv(hue + rng.Real(-0.2f, 0.2f), 0.6f, rng.Real(0.3f, 0.7f)));
    {
        Painter p(*pic);
        const int spots = rng.Int(6, 14);
        for (int i = 0; i < spots; ++i)
            p.FillCircle({rng.Real(0, W), rng.Real(0, H * 0.6f)}, rng.Real(14, 60),
                         Hsv(hue + rng.Real(0, 0.3f), 0.25f, 1, rng.Real(0.15f, 0.4f)));
        // A few members per photo, a different choice and pose each time.
        const int n = std::max(1, memberCount);
        // One to three members appear, never more than the group has. Counting on from a random
        // first member and wrapping keeps them distinct: with five members, a first of 4 and three
        // shown, they are 4, 0 and 1.
        const int shown = std::min(n, rng.Int(1, 4));
        const int first = rng.Int(0, n);
        for (int s = 0; s < shown; ++s) {
            int m = (first + s) % n;
            float x = W * (s + 1.0f) / (shown + 1.0f) + rng.Real(-15, 15);
            Figure(p, {x, H - 120}, rng.Real(300, 380), Hsv(MemberHue(group, m, n), 0.6f, 0.9f),
                   kSkins[size_t((group + m) % int(kSkins.size()))],
                   Hsv(hue + 0.5f, 0.4f, rng.Real(0.1f, 0.35f)), rng.Int(0, 4));
        }
        // Int gives 0 or 1 here, so about half of the photos get a heart.
        if (rng.Int(0, 2) == 0) {
            Vec2 h{rng.Real(60, W - 60), rng.Real(60, 200)};
            float s = rng.Real(30, 60);
            p.FillShape(
                [&](Vec2 q) {
                    // The heart is defined at unit size: the offset is divided by s and the
                    // distance multiplied by s to be in pixels again. The y difference is reversed
                    // because picture rows run downwards, and the heart would otherwise stand on
                    // its head.
                    return eng::sdf::Heart(Vec2{q.x - h.x, h.y - q.y} / s) * s;
                },
                Color(1, 0.35f, 0.5f, 0.85f), Around(h, s * 1.3f, s * 1.3f));
        }
        // Photo-print border with the caption.
        p.FillRect(0, H - 90, W, 90, Color(1, 1, 1, 0.94f));
        // The border comes after the spots, figures and heart, so that it covers whatever reaches
        // the edges.
        p.FillRect(0, 0, W, 12, Color::White());
        p.FillRect(0, 0, 12, H, Color::White());
        p.FillRect(W - 12, 0, 12, H, Color::White());
        char label[32];
        std::snprintf(label, sizeof label, "No. %03d", number);
        Text(p, groupName, 32, true, Hsv(hue, 0.6f, 0.35f), {W / 2, H - 60}, W - 40);
        Text(p, label, 22, false, Color(0.3f, 0.3f, 0.3f), {W / 2, H - 24}, W - 40);
    }
    return pic;
}

PictureRef PaintFeedPicture(int width, int height, const std::string& headline, int index,
                            uint64_t seed) {
    auto pic = eng::MakePicture(width, height);
    pic->name = headline;
    // The width is part of the key, so a small and a large picture for the same index differ in
    // colours and spots.
    PackRng rng = PackRng::For(seed, 5, uint64_t(index), uint64_t(width));
    const float hue = rng.Real(0, 1);
    VerticalGradient(*pic, Hsv(hue, 0.6f, 0.9f), Hsv(hue + 0.15f, 0.7f, 0.45f));
    {
        Painter p(*pic);
        for (int i = 0; i < 10; ++i)
            p.FillCircle({rng.Real(0, float(width)), rng.Real(0, float(height))},
                         rng.Real(0.04f, 0.16f) * float(std::min(width, height)),
                         Hsv(hue + 0.5f, 0.3f, 1, 0.3f));
        // Pictures up to 200 wide have no room for a headline and show large initials instead: 100
        // x 100 gives 30 px letters, while 640 x 360 starts the full headline at about 43 px.
        const float size = std::min(width, height) * (width > 200 ? 0.12f : 0.3f);
        Text(p, width > 200 ? headline : InitialsOf(headline), size, true, Color::White(),
             {width / 2.0f, height / 2.0f}, width * 0.9f, true);
    }
    return pic;
}

}  // namespace contentpack
