/*
 * Paints the wheel, its segments and the pointer with filled shapes instead of loading image
 * files. Each picture function first looks in its own static map and paints only when the key is
 * new, so callers with the same key share one picture and must not alter it for themselves.
 * Entries are not removed, so every new size or colour adds a picture that stays.
 */
#include "games/music/wheel/SongWheelArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/gfx/SpriteFactory.h"

namespace songwheel {

using namespace eng;

namespace {

constexpr std::array<uint32_t, 6> kSegmentColours = {0xff4f9a, 0xff8a3d, 0xf7c325,
                                                     0x34c77b, 0x32a9ec, 0x8a5cf0};
constexpr Color kGold = Color::RGB(0xffc84a);
constexpr Color kGoldDark = Color::RGB(0xc98a1c);
constexpr Color kFace = Color::RGB(0x1c0b2e);

}  // namespace

Color SegmentColour(int i) {
    // The index wraps past the last colour: 7 gives entry 1, the same as segment 1.
    return Color::RGB(kSegmentColours[size_t(i) % kSegmentColours.size()]);
}

Color SegmentLabelColour(int i) {
    // White reads on every segment but the yellow one.
    return size_t(i) % kSegmentColours.size() == 2 ? Color::RGB(0x3a1d5c) : Color::White();
}

PictureRef WheelPicture(int d) {
    static std::map<int, PictureRef> made;
    if (auto it = made.find(d); it != made.end()) return it->second;
    auto pic = MakePicture(d, d);
    pic->name = "song wheel";
    {
        Painter p(*pic);
        const float c = float(d) * 0.5f;
        // Each smaller disc covers the middle of the one before, so only rings of the larger ones
        // remain. At d = 940 the gold shows from radius 464 in to about 418, then a dark line to
        // about 409, then the face.
        p.FillCircle({c, c}, c - 1, kGoldDark);
        p.FillCircle({c, c}, c - 6, kGold);
        p.FillCircle({c, c}, c * 0.89f, kGoldDark);
        p.FillCircle({c, c}, c * 0.87f, kFace);
        // Lights round the rim, bright and soft in turn, as on a fairground wheel.
        constexpr int kLights = 18;
        // Close to the middle of the gold band: about 442 at d = 940, so halos of radius 18 stay
        // within 418 to 464.
        const float ringR = c * 0.94f;
        for (int i = 0; i < kLights; ++i) {
            const float a = 2 * kPi * float(i) / kLights;
            const Vec2 at{c + ringR * std::cos(a), c + ringR * std::sin(a)};
            p.FillCircle(at, c * 0.038f, Color::RGB(0xfff4d6, 0.55f));
            p.FillCircle(at, c * 0.026f, i % 2 ? Color::RGB(0xfff6e0) : Color::RGB(0xff9ccb));
        }
    }
    made[d] = pic;
    return pic;
}

PictureRef SegmentPicture(int r, float degrees, Color colour) {
    static std::map<std::tuple<int, int, int, int, int>, PictureRef> made;
    auto byte = [](float v) { return int(std::lround(v * 255)); };
    // Rounding to whole numbers gives a key that compares exactly: 60 degrees becomes 600 and a
    // full colour channel 255.
    const auto key =
        std::make_tuple(r, int(degrees * 10), byte(colour.r), byte(colour.g), byte(colour.b));
    if (auto it = made.find(key); it != made.end()) return it->second;
    const float half = degrees * 0.5f * kDeg2Rad;
    // The chord between the wedge's two outer corners, which is its full width up to 180 degrees.
    // For r = 395 and 60 degrees it is about 395.
    const int w = int(std::ceil(2 * float(r) * std::sin(half)));
    auto pic = MakePicture(std::max(w, 1), r);
    pic->name = "wheel segment";
    {
        Painter p(*pic);
        const Vec2 tip{float(w) * 0.5f, float(r)};
        const Color rim = MixColors(colour, Color::White(), 0.22f);
        const Color inner = MixColors(colour, Color::Black(), 0.18f);
        auto polar = [&](Vec2 q) {
            const Vec2 v{q.x - tip.x, tip.y - q.y};  // up is +y here
            return std::make_pair(std::sqrt(v.x * v.x + v.y * v.y), std::atan2(v.x, v.y));
        };
        auto distance = [&](Vec2 q) {
            auto [rho, phi] = polar(q);
            // Signed distance to the nearer straight side, negative inside: 100 pixels straight up
            // from the tip of a 60-degree wedge it is 100 * sin(-30°) = -50. Taking the larger of
            // this and the rim distance keeps only points inside both.
            const float side = rho * std::sin(std::fabs(phi) - half);
            return std::max(rho - float(r) + 1, side);
        };
        p.FillShapeWith(distance, [&](Vec2 q, float d) {
            const float rho = polar(q).first;
            // A light edge on the sides and the rim, the colour deepening towards the middle.
            if (d > -3.0f) return Color::RGB(0xfff4fa, 0.9f);
            return MixColors(inner, rim, std::clamp(rho / float(r), 0.0f, 1.0f));
        });
    }
    made[key] = pic;
    return pic;
}

PictureRef PointerPicture(int w, int h) {
    static std::map<std::pair<int, int>, PictureRef> made;
    if (auto it = made.find({w, h}); it != made.end()) return it->second;
    auto pic = MakePicture(w, h);
    pic->name = "wheel pointer";
    {
        Painter p(*pic);
        // For 120 x 170 the head has radius 58 and the triangle's shoulders lie just inside it, so
        // the outline joins without a corner.
        const float cx = float(w) * 0.5f, rHead = float(w) * 0.5f - 2;
        const Vec2 outline[] = {{cx - rHead * 0.92f, rHead * 1.35f},
                                {cx + rHead * 0.92f, rHead * 1.35f},
                                {cx, float(h) - 1}};
        p.FillCircle({cx, rHead + 1}, rHead, Color::White());
        p.FillPolygon(outline, Color::White());
        // The gold shapes repeat the white ones 7 pixels smaller, with the tip raised by 14, which
        // leaves a white border all round.
        const float in = 7;
        const Vec2 body[] = {{cx - (rHead - in) * 0.92f, rHead * 1.35f},
                             {cx + (rHead - in) * 0.92f, rHead * 1.35f},
                             {cx, float(h) - 1 - in * 2}};
        p.FillCircle({cx, rHead + 1}, rHead - in, kGold);
        p.FillPolygon(body, kGold);
        p.FillCircle({cx, rHead + 1}, rHead * 0.38f, kGoldDark);
        p.FillCircle({cx - rHead * 0.12f, rHead * 0.85f}, rHead * 0.14f, Color::RGB(0xfff6e0));
    }
    made[{w, h}] = pic;
    return pic;
}

}  // namespace songwheel
