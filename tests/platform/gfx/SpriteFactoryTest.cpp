/*
 * Checks drawn shapes by sampling single pixels, and the cache and deferred painting behind them
 * by comparing pointers and counters. SpriteFactory hands out shared PictureRefs, so equal
 * requests give the same pointer while the cache holds the picture. The cache and the painted
 * count outlive a single test, so tests clear the cache or compare with a count taken just before.
 * The Painter tests skip the factory and draw straight into a Picture, checking edge coverage and
 * blending against values worked out by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Workers.h"

using namespace eng;

namespace {

// Turns a fraction into a pixel index by cutting off the decimals: 0.5 of 64 is pixel 32.
// Fractions must stay below 1, as 1 would give an index just past the last pixel.
float AlphaAt(const Picture& p, float fx, float fy) {
    return p.GetPixel(int(fx * p.width()), int(fy * p.height())).a;
}

// Averages alpha over the picture, so 0 is blank, 1 is fully opaque, and half-covered edge pixels
// count as half.
float CoveredFraction(const Picture& p) {
    float sum = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) sum += p.GetPixel(x, y).a;
    return sum / float(p.width() * p.height());
}

struct Sample {
    std::string what;
    // A function rather than a picture, so the shape is requested when its case runs and not while
    // the table is built.
    std::function<PictureRef()> make;
    float fx, fy;  // where, as a fraction of the picture's size
    float alpha;   // expected coverage
    // Loosened for the soft shapes, whose alpha changes from pixel to pixel, so a sample seldom
    // falls on the exact value.
    float tolerance = 0.02f;
};

TEST(SpriteFactory, ShapesCoverWhereExpected) {
    // Coverage at an edge is 0.5 plus the distance inside it, so the circle edge case expects 0.5
    // + 0.18 = 0.68. The soft halfway case samples pixel 16, whose centre is 15.5 px from the
    // middle of a 32 px radius, close to half alpha.
    const std::vector<Sample> cases = {
        {"circle centre", [] { return SpriteFactory::Circle(64); }, 0.5f, 0.5f, 1},
        {"circle corner", [] { return SpriteFactory::Circle(64); }, 0, 0, 0},
        // Pixel (9, 9): its centre lies 31.82 px from the middle, 0.18 inside the edge.
        {"circle edge", [] { return SpriteFactory::Circle(64); }, 9 / 64.f, 9 / 64.f, 0.68f},
        {"ring hole", [] { return SpriteFactory::Ring(64, 8); }, 0.5f, 0.5f, 0},
        {"ring band", [] { return SpriteFactory::Ring(64, 8); }, 2 / 64.f, 0.5f, 1},
        {"ring corner", [] { return SpriteFactory::Ring(64, 8); }, 0, 0, 0},
        {"soft centre", [] { return SpriteFactory::SoftCircle(64); }, 0.5f, 0.5f, 1, 0.05f},
        {"soft halfway", [] { return SpriteFactory::SoftCircle(64); }, 0.25f, 0.5f, 0.5f, 0.06f},
        {"soft edge", [] { return SpriteFactory::SoftCircle(64); }, 0, 0.5f, 0, 0.03f},
        {"star centre", [] { return SpriteFactory::Star(64); }, 0.5f, 0.5f, 1},
        {"star top point", [] { return SpriteFactory::Star(64); }, 0.5f, 0.06f, 1},
        {"star notch", [] { return SpriteFactory::Star(64); }, 0.5f, 0.95f, 0},
        {"star corner", [] { return SpriteFactory::Star(64); }, 0, 0, 0},
        {"heart centre", [] { return SpriteFactory::Heart(64); }, 0.5f, 0.5f, 1},
        {"heart dip", [] { return SpriteFactory::Heart(64); }, 0.5f, 0.08f, 0},
        {"heart lobe", [] { return SpriteFactory::Heart(64); }, 0.25f, 0.25f, 1},
        {"heart bottom corner", [] { return SpriteFactory::Heart(64); }, 0.05f, 0.95f, 0},
        {"hollow star centre", [] { return SpriteFactory::Star(64, 5, 0.45f, Color::White(), 4); },
         0.5f, 0.5f, 0},
        {"hollow star rim", [] { return SpriteFactory::Star(64, 5, 0.45f, Color::White(), 4); },
         0.5f, 0.07f, 1},
        {"hollow heart centre", [] { return SpriteFactory::Heart(64, Color::White(), 5); }, 0.5f,
         0.5f, 0},
        {"hollow heart tip", [] { return SpriteFactory::Heart(64, Color::White(), 5); }, 0.5f, 0.9f,
         1},
        {"check elbow", [] { return SpriteFactory::Check(64); }, 0.41f, 0.74f, 1},
        {"check corner", [] { return SpriteFactory::Check(64); }, 0.1f, 0.1f, 0},
        {"cross middle", [] { return SpriteFactory::Cross(64); }, 0.5f, 0.5f, 1},
        {"cross side", [] { return SpriteFactory::Cross(64); }, 0.5f, 0.15f, 0},
        {"panel corner", [] { return SpriteFactory::Panel(100, 60); }, 0, 0, 0},
        {"panel side", [] { return SpriteFactory::Panel(100, 60); }, 0, 0.5f, 1},
        {"pill end", [] { return SpriteFactory::Pill(120, 40); }, 0.02f, 0.1f, 0},
        {"pill middle", [] { return SpriteFactory::Pill(120, 40); }, 0.5f, 0.02f, 1},
        {"shadow centre", [] { return SpriteFactory::SoftPanel(100, 60, 10, 12); }, 0.5f, 0.5f, 1},
        {"shadow edge", [] { return SpriteFactory::SoftPanel(100, 60, 10, 12); }, 0, 0.5f, 0,
         0.03f},
    };
    for (const auto& c : cases) {
        PictureRef pic = c.make();
        EXPECT_NEAR(AlphaAt(*pic, c.fx, c.fy), c.alpha, c.tolerance) << c.what;
    }
}

TEST(SpriteFactory, ArrowsPointTheirWay) {
    struct Case {
        Direction dir;
        // The tip and headSide points must be covered. The tail point lies on the same axis at the
        // far end, in the empty margin.
        Vec2 tip, tail, headSide;  // fractions of the picture
    };
    // The head is wide across the direction of travel; beside the shaft there is nothing.
    const Case cases[] = {
        {Direction::Right, {0.86f, 0.5f}, {0.06f, 0.5f}, {0.55f, 0.25f}},
        {Direction::Left, {0.14f, 0.5f}, {0.94f, 0.5f}, {0.45f, 0.25f}},
        {Direction::Up, {0.5f, 0.14f}, {0.5f, 0.94f}, {0.25f, 0.45f}},
        {Direction::Down, {0.5f, 0.86f}, {0.5f, 0.06f}, {0.25f, 0.55f}},
    };
    // For Right, headSide (0.55, 0.25) is pixel (35, 16) inside the head, and its mirror (0.45,
    // 0.75) is pixel (28, 48) beside the shaft. An arrow turned the wrong way would fail at least
    // one of these samples.
    for (const auto& c : cases) {
        PictureRef pic = SpriteFactory::Arrow(64, c.dir);
        EXPECT_GT(AlphaAt(*pic, c.tip.x, c.tip.y), 0.9f) << int(c.dir);
        EXPECT_LT(AlphaAt(*pic, c.tail.x, c.tail.y), 0.1f) << int(c.dir);
        EXPECT_GT(AlphaAt(*pic, c.headSide.x, c.headSide.y), 0.9f) << int(c.dir);
        // Mirrored beside the shaft, away from the head: empty.
        EXPECT_LT(AlphaAt(*pic, 1 - c.headSide.x, 1 - c.headSide.y), 0.1f) << int(c.dir);
    }
}

TEST(SpriteFactory, IconsAreDrawnAndDistinct) {
    struct Case {
        Icon icon;
        // The expected alpha is 0 where the icon has a hole or gap at that point, as between the
        // bars of Pause.
        float fx, fy, alpha;  // one telling point of each icon
    };
    const Case cases[] = {
        {Icon::Play, 0.5f, 0.5f, 1},    {Icon::Pause, 0.5f, 0.5f, 0},
        {Icon::Home, 0.3f, 0.7f, 1},    {Icon::Back, 0.35f, 0.5f, 1},
        {Icon::Music, 0.29f, 0.74f, 1}, {Icon::Gear, 0.5f, 0.5f, 0},
        {Icon::Info, 0.5f, 0.62f, 0},   {Icon::Lock, 0.3f, 0.8f, 1},
        {Icon::Trophy, 0.5f, 0.3f, 1},  {Icon::Crown, 0.5f, 0.65f, 1},
        {Icon::Photo, 0.5f, 0.3f, 0},   {Icon::Replay, 0.5f, 0.5f, 0},
    };
    // Raw pointers outlive the PictureRef of their pass, so they rely on the cache keeping the
    // pictures. Trimming or clearing it inside the loop would leave them dangling.
    std::vector<const Picture*> seen;
    for (const auto& c : cases) {
        PictureRef pic = SpriteFactory::MakeIcon(c.icon, 64);
        float covered = CoveredFraction(*pic);
        // The two bounds rule out an icon that came out blank and one that filled its square.
        EXPECT_GT(covered, 0.05f) << int(c.icon);
        EXPECT_LT(covered, 0.8f) << int(c.icon);
        EXPECT_NEAR(AlphaAt(*pic, c.fx, c.fy), c.alpha, 0.05f) << int(c.icon);
        EXPECT_EQ(pic->GetPixel(0, 0).a, 0) << int(c.icon);
        // Compares pixel data, not pointers, so two icons that were drawn alike are caught even
        // though they are separate pictures.
        for (const Picture* other : seen) EXPECT_NE(other->bytes(), pic->bytes()) << int(c.icon);
        seen.push_back(pic.get());
    }
}

TEST(SpriteFactory, SizesAreHonoured) {
    struct Case {
        PictureRef pic;
        int w, h;
    };
    // Each side is kept within 1 to 4096: a width of -5 becomes 1 and a height of 5000 becomes
    // 4096.
    const Case cases[] = {{SpriteFactory::Panel(300, 120), 300, 120},
                          {SpriteFactory::Pill(90, 30), 90, 30},
                          {SpriteFactory::SoftPanel(50, 70, 8, 6), 50, 70},
                          {SpriteFactory::Circle(17), 17, 17},
                          {SpriteFactory::Star(33, 6, 0.6f), 33, 33},
                          {SpriteFactory::MakeIcon(Icon::Gear, 48), 48, 48},
                          // Unusable sizes are clamped, never a crash or an empty picture.
                          {SpriteFactory::Circle(0), 1, 1},
                          {SpriteFactory::Panel(-5, 5000), 1, 4096}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.pic->width(), c.w) << c.pic->name;
        EXPECT_EQ(c.pic->height(), c.h) << c.pic->name;
    }
}

TEST(SpriteFactory, CacheSharesEqualRequests) {
    PictureRef a = SpriteFactory::Circle(40, Color::RGB(0xff3399));
    // Taken after the first request, so an equal second request must leave the count as it is.
    size_t n = SpriteFactory::CacheSize();
    EXPECT_EQ(SpriteFactory::Circle(40, Color::RGB(0xff3399)), a);
    EXPECT_EQ(SpriteFactory::CacheSize(), n);
    // The requests from here on differ from the first in one respect, such as the last step of
    // blue, one pixel of size or the shape. If the cache key left such a value out, the wrong
    // picture would come back.
    EXPECT_NE(SpriteFactory::Circle(40, Color::RGB(0xff3398)), a);
    EXPECT_NE(SpriteFactory::Circle(41, Color::RGB(0xff3399)), a);
    EXPECT_NE(SpriteFactory::Ring(40, 4, Color::RGB(0xff3399)), a);
    EXPECT_NE(SpriteFactory::Star(40, 5, 0.4f), SpriteFactory::Star(40, 5, 0.5f));
    PanelStyle plain, gradient;
    // Changing the bottom colour alone must be enough to make a separate entry.
    gradient.fillBottom = Color::Black();
    EXPECT_NE(SpriteFactory::Panel(50, 50, plain), SpriteFactory::Panel(50, 50, gradient));
    EXPECT_EQ(SpriteFactory::Panel(50, 50, gradient), SpriteFactory::Panel(50, 50, gradient));
}

TEST(SpriteFactory, TrimDropsOnlyUnheldPictures) {
    // The reference kept here is what protects this picture from the trim.
    PictureRef held = SpriteFactory::Pill(77, 33);
    SpriteFactory::Pill(78, 33);  // nobody keeps this one
    size_t before = SpriteFactory::CacheSize();
    size_t gone = SpriteFactory::TrimUnused();
    // At least one, not exactly one, because pictures left unheld by earlier tests may go in the
    // same trim.
    EXPECT_GE(gone, 1u);
    EXPECT_EQ(SpriteFactory::CacheSize(), before - gone);
    // The same pointer comes back, so the held picture stayed in the cache and was not painted
    // anew.
    EXPECT_EQ(SpriteFactory::Pill(77, 33), held);
    size_t kept = SpriteFactory::CacheSize();
    SpriteFactory::Pill(78, 33);
    // The count grows by one, which shows that the unheld picture had really been dropped.
    EXPECT_EQ(SpriteFactory::CacheSize(), kept + 1);
}

// Art asked for inside a PaintAhead is painted once, by the workers or by whoever reads it
// first (several threads at once, or after the workers went with its job), and comes out as
// art painted at once does.
TEST(SpriteFactory, PaintAheadPaintsOnceOnTheWorkersOrForTheFirstReader) {
    PanelStyle style;
    style.radius = 20;
    style.fillBottom = Color::RGB(0x336699);
    style.border = Color::Black();
    style.borderWidth = 3;
    // The same size and style every time, so repeated calls ask for one and the same cache entry.
    auto ask = [&] { return SpriteFactory::Panel(333, 111, style); };
    SpriteFactory::ClearCache();
    // A copy of the bytes, painted outside any PaintAhead, which stays valid when the cache is
    // cleared and serves as the reference for every reader.
    const std::vector<uint8_t> atOnce = ask()->bytes();

    enum class Reader { Workers, ThisThread, FourThreads, AfterTheEngine };
    for (Reader reader :
         {Reader::Workers, Reader::ThisThread, Reader::FourThreads, Reader::AfterTheEngine}) {
        SCOPED_TRACE(int(reader));
        // Drops the entry of the previous pass, so the picture has to be painted again.
        SpriteFactory::ClearCache();
        // Held by pointer so that one case can destroy the engine while the picture lives on.
        auto engine = std::make_unique<Engine>();
        Workers& workers = engine->service<Workers>();
        const bool held = reader != Reader::Workers;
        // Keeps the queued job from running, so the reader under test is certain to come first.
        if (held) workers.Hold();
        const size_t before = SpriteFactory::PaintedCount();
        PictureRef pic;
        {
            // Requests made during this object's lifetime are put off to the workers; the block
            // ends it before the picture is read.
            SpriteFactory::PaintAhead ahead(workers);
            pic = ask();
            // A second request before any painting must join the first and not queue another
            // picture.
            EXPECT_EQ(ask(), pic);
            // The size is known without painting.
            EXPECT_EQ(pic->width(), 333);
            EXPECT_EQ(pic->height(), 111);
        }
        if (held) {
            // Checked only with held workers, since running ones may already have painted the
            // picture by now. Asking for the size above must not have painted it either.
            EXPECT_FALSE(pic->painted());
            EXPECT_EQ(SpriteFactory::PaintedCount(), before);
        }
        switch (reader) {
            case Reader::Workers:
                workers.Drain();
                EXPECT_TRUE(pic->painted());
                break;
            // Nothing to do here: the bytes() call after the switch is the first read and paints
            // on this thread.
            case Reader::ThisThread:
                break;
            case Reader::FourThreads: {
                std::vector<std::vector<uint8_t>> seen(4);
                std::vector<std::thread> threads;
                // Each thread writes its own slot of a vector sized beforehand, so the references
                // stay valid and need no lock. The first bytes() calls may collide, and all four
                // must still get the finished picture.
                for (auto& s : seen) threads.emplace_back([&s, pic] { s = pic->bytes(); });
                for (auto& t : threads) t.join();
                for (const auto& s : seen) EXPECT_EQ(s, atOnce);
                break;
            }
            case Reader::AfterTheEngine:
                // The workers reference dangles from here on, which is why the later use of it is
                // guarded by the engine check.
                engine.reset();  // its queued job goes unrun
                break;
        }
        EXPECT_EQ(pic->bytes(), atOnce);
        // Lets the held job run after the reader has painted. The count below must still have
        // risen by just one, so a late job may not paint again.
        if (engine) {
            workers.Release();
            workers.Drain();
        }
        EXPECT_EQ(SpriteFactory::PaintedCount(), before + 1);
    }
}

TEST(SpriteFactory, PanelBorderAndGradient) {
    PanelStyle s;
    s.radius = 10;
    s.fill = Color::RGB(0xff0000);
    s.fillBottom = Color::RGB(0x0000ff);
    s.border = Color::RGB(0x00ff00);
    s.borderWidth = 4;
    PictureRef pic = SpriteFactory::Panel(100, 100, s);
    // Pixel 1 lies inside the 4 px border. Rows 6 and 93 lie just inside it at the top and bottom,
    // the same distance from either end (99 - 6 = 93), where the gradient is still close to its
    // end colours.
    Color edge = pic->GetPixel(1, 50), top = pic->GetPixel(50, 6), bottom = pic->GetPixel(50, 93);
    EXPECT_GT(edge.g, 0.95f);
    EXPECT_GT(top.r, 0.85f);
    EXPECT_LT(top.b, 0.15f);
    EXPECT_GT(bottom.b, 0.85f);
    EXPECT_LT(bottom.r, 0.15f);
}

TEST(Painter, EdgesAreAntiAliasedAndKeepTheirColour) {
    Picture pic(32, 32);
    {
        Painter p(pic);
        p.Clear(Color::RGB(0xffffff, 0));
        // Spans x from 10.5 to 20.5, so pixel 10 is half covered, pixel 12 fully, and pixel 21 not
        // at all.
        p.FillRect(10.5f, 4, 10, 8, Color::White());
        // The centre of pixel (21, 24) is (21.5, 24.5), exactly 5 px from the circle's centre, so
        // the edge runs through its middle and alpha is a half.
        p.FillCircle({16.5f, 24.5f}, 5, Color::White());
    }
    EXPECT_NEAR(pic.GetPixel(10, 8).a, 0.5f, 0.01f);  // rect edge through the pixel's middle
    EXPECT_NEAR(pic.GetPixel(12, 8).a, 1.0f, 0.01f);
    EXPECT_NEAR(pic.GetPixel(21, 8).a, 0.0f, 0.01f);
    EXPECT_NEAR(pic.GetPixel(21, 24).a, 0.5f, 0.01f);  // circle edge at 5 px from the centre
    // A partly covered edge is still white (straight alpha): no dark fringe.
    EXPECT_NEAR(pic.GetPixel(10, 8).r, 1.0f, 0.01f);
}

TEST(Painter, BlendsOverWithStraightAlpha) {
    Picture pic(4, 1);
    {
        Painter p(pic);
        p.Clear(Color::RGB(0x0000ff));
        // Opacity can come from the colour's own alpha, as here, or from the separate coverage
        // argument, as in the next call. Both weigh the source against the blue below.
        p.BlendPixel(0, 0, Color::RGB(0xff0000, 0.5f));
        p.BlendPixel(1, 0, Color::RGB(0xff0000), 0.25f);
        p.BlendPixel(2, 0, Color::RGB(0xff0000), 0);
    }
    Color half = pic.GetPixel(0, 0), quarter = pic.GetPixel(1, 0), none = pic.GetPixel(2, 0);
    EXPECT_NEAR(half.r, 0.5f, 0.01f);
    EXPECT_NEAR(half.b, 0.5f, 0.01f);
    EXPECT_NEAR(half.a, 1.0f, 0.01f);
    EXPECT_NEAR(quarter.r, 0.25f, 0.01f);
    // Compared exactly: zero coverage must leave the pixel untouched, without even a rounding
    // step.
    EXPECT_EQ(none, Color::RGB(0x0000ff));

    // Over a transparent pixel the source colour is kept whole and only alpha is partial.
    Picture clear(1, 1);
    Painter(clear).BlendPixel(0, 0, Color::RGB(0xff0000, 0.5f));
    EXPECT_NEAR(clear.GetPixel(0, 0).r, 1.0f, 0.01f);
    EXPECT_NEAR(clear.GetPixel(0, 0).a, 0.5f, 0.01f);
}

TEST(Painter, LinesAndPolygons) {
    Picture pic(40, 40);
    {
        Painter p(pic);
        // A 4 px line along y = 5 reaches from 3 to 7, so row 5 is full and row 8 is clear.
        p.Line({5, 5}, {35, 5}, 4, Color::White());
        // At the middle of row 20 the triangle is about 8 px wide around x = 20, so column 8 is
        // well outside, while (20, 30) is deep inside.
        const Vec2 tri[] = {{5, 35}, {35, 35}, {20, 15}};
        p.FillPolygon(tri, Color::White());
    }
    EXPECT_NEAR(pic.GetPixel(20, 5).a, 1, 0.01f);
    EXPECT_NEAR(pic.GetPixel(20, 8).a, 0, 0.01f);
    EXPECT_NEAR(pic.GetPixel(20, 30).a, 1, 0.01f);
    EXPECT_NEAR(pic.GetPixel(8, 20).a, 0, 0.01f);
    EXPECT_GT(pic.version(), 1u);
}

// Weighting by alpha gives red 1 x 0.5 and blue 0 x 0.5 with a total alpha of 0.5; dividing by
// that alpha brings red back to 1. Mixing the channels directly would give a half-red, half-blue
// purple.
TEST(MixColors, MixesPremultiplied) {
    Color m = MixColors(Color::RGB(0xff0000), Color::RGB(0x0000ff, 0), 0.5f);
    EXPECT_NEAR(m.r, 1.0f, 0.01f);  // the transparent side adds no colour
    EXPECT_NEAR(m.b, 0.0f, 0.01f);
    EXPECT_NEAR(m.a, 0.5f, 0.01f);
}

}  // namespace
