/*
 * Draws the block, highlight and board pictures in code and keeps each one for later requests. The
 * public functions each own a static map and hand it to Cached with a key and a drawing lambda,
 * which runs only when the key has no picture yet. Whatever changes a drawing must therefore be
 * part of its key, and entries are never dropped here.
 */
#include "games/puzzle/sequence/SequenceArt.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/gfx/SpriteFactory.h"

namespace sequence {

using namespace eng;

namespace {

constexpr float kInset = 5;    // pixels left clear around a block
constexpr float kRadius = 18;  // a block's corners

template <class Key, class Draw>
PictureRef Cached(std::map<Key, PictureRef>& made, const Key& key, Draw&& draw) {
    // A new key gets a null entry, and the reference lets the drawing fill that same entry without
    // a second lookup.
    PictureRef& pic = made[key];
    if (!pic) pic = draw();
    return pic;
}

}  // namespace

PictureRef BlockPicture(int w, int h) {
    static std::map<std::pair<int, int>, PictureRef> made;
    return Cached(made, std::pair{w, h}, [&] {
        auto pic = MakePicture(w, h);
        pic->name = "sequence block";
        Painter p(*pic);
        const float W = float(w), H = float(h);
        const Vec2 centre{W * 0.5f, H * 0.5f}, half{W * 0.5f - kInset, H * 0.5f - kInset};
        // Lighter at the top, as a clip on a lit track.
        p.FillShapeWith([&](Vec2 q) { return sdf::Box(q, centre, half, kRadius); },
                        [&](Vec2 q, float) {
                            // Runs from 0 at the clip's top edge to 1 at its bottom; the clamp
                            // holds edge pixels in range. The height must exceed 2 * kInset.
                            const float t = Clamp01((q.y - kInset) / (H - 2 * kInset));
                            return MixColors(Color::White(), Color(0.78f, 0.78f, 0.78f, 1), t);
                        });
        // The wave of the snippet: bars of varying height along the middle.
        const Color bar = Color(1, 1, 1, 0.35f);
        // Bars are 6 wide with gaps of 8. At w = 160 they start at x = 19 and end with the one at
        // 131, clear of the clip's edge at 155.
        for (float x = kInset + 14; x < W - kInset - 12; x += 14) {
            // The factor stays within 0.25 to 0.8 and depends on x alone, so equal sizes draw
            // equal waves.
            const float k = 0.25f + 0.55f * std::fabs(std::sin(x * 0.071f) * std::cos(x * 0.023f));
            const float bh = (H - 2 * kInset) * 0.5f * k;
            p.FillRoundedRect(x, H * 0.56f - bh * 0.5f, 6, bh, 3, bar);
        }
        p.FillRoundedRect(kInset + kRadius * 0.5f, kInset + 3, W - 2 * kInset - kRadius, 5, 2.5f,
                          Color(1, 1, 1, 0.55f));
        return pic;
    });
}

PictureRef BlockHighlightPicture(int w, int h) {
    static std::map<std::pair<int, int>, PictureRef> made;
    return Cached(made, std::pair{w, h}, [&] {
        auto pic = MakePicture(w, h);
        pic->name = "sequence block highlight";
        Painter p(*pic);
        const Vec2 centre{float(w) * 0.5f, float(h) * 0.5f};
        // Only 2 pixels in, against the block's 5, so the edge surrounds the clip.
        const Vec2 half{centre.x - 2, centre.y - 2};
        p.FillShapeWith([&](Vec2 q) { return sdf::Outline(sdf::Box(q, centre, half, kRadius), 7); },
                        [](Vec2, float) { return Color::White(); });
        p.FillShape([&](Vec2 q) { return sdf::Box(q, centre, half, kRadius); },
                    Color(1, 1, 1, 0.18f));
        return pic;
    });
}

PictureRef BoardPicture(int w, int h, int lanes, int columns) {
    static std::map<std::tuple<int, int, int, int>, PictureRef> made;
    return Cached(made, std::tuple{w, h, lanes, columns}, [&] {
        auto pic = MakePicture(w, h);
        pic->name = "sequence board";
        Painter p(*pic);
        const float W = float(w), H = float(h), laneH = H / float(lanes);
        p.FillRoundedRect(0, 0, W, H, 20, Color::RGB(0x1a0b2c));
        for (int l = 0; l < lanes; ++l)
            p.FillRoundedRect(4, float(l) * laneH + 4, W - 8, laneH - 8, 14,
                              l % 2 ? Color::RGB(0x2a1446) : Color::RGB(0x321a52));
        // Inner borders only: 6 columns over 480 pixels give lines at 80, 160, 240, 320 and 400.
        for (int c = 1; c < columns; ++c) {
            const float x = W * float(c) / float(columns);
            p.Line({x, 6}, {x, H - 6}, 2, Color::RGB(0x8a6fb8, 0.45f));
        }
        return pic;
    });
}

}  // namespace sequence
