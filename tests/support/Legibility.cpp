#include "support/Legibility.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"

namespace test {

namespace {
constexpr float kSmallest = 24;  // canvas units: 12 px at 960 px high

void Walk(const eng::Object& o, float scale, std::vector<std::string>& out) {
    if (!o.activeSelf()) return;
    // A canvas root starts the count afresh: its units are the reference.
    if (o.get<eng::Canvas>())
        scale = 1;
    else
        scale *= std::fabs(o.localScale.y);
    if (const auto* t = o.get<eng::TextLabel>();
        t && t->enabled && !t->text.empty() && t->color.a > 0.05f) {
        const float size = (t->renderedFontSize() > 0 ? t->renderedFontSize() : t->fontSize);
        if (size * scale < kSmallest - 0.5f) {
            char line[200];
            std::snprintf(line, sizeof line, "%s '%.40s' %.1f", o.name().c_str(), t->text.c_str(),
                          double(size * scale));
            out.push_back(line);
        }
    }
    for (const auto& ch : o.children()) Walk(*ch, scale, out);
}
}  // namespace

std::vector<std::string> TextsUnder12Px(const eng::Engine& engine) {
    std::vector<std::string> out;
    engine.ForEachRoot([&](const eng::Object& root) { Walk(root, 1, out); });
    return out;
}

}  // namespace test
