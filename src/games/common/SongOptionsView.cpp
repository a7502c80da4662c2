/*
 * Builds the pills in one pass and returns their parts as parallel lists, where index i means the
 * same option in each. MakeSongOptions puts the presenter on the box and feeds it those lists in
 * the same order, so a button's index, its name label and its two marks stay matched. Sizes inside
 * a pill follow from its height, apart from fixed margins and the smallest font size.
 */
#include "games/common/SongOptionsView.h"

#include <string>

#include "core/QuizOptions.h"
#include "core/ScreenLook.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/ui/Palette.h"

using namespace eng;
namespace pal = eng::palette;

namespace {
// A pill 150 high gets text of size 46; one 75 high gets 23.
constexpr float kLabelShare = 46.0f / 150;  // label size for the pill height
}  // namespace

SongOptionPills MakeSongOptionPills(ui::Parent parent, const SongOptionsLayout& layout) {
    const std::string& p = layout.prefix;
    RectTransform& box = ui::MakeRect(parent, p + "Options", ui::Place::Fill());
    SongOptionPills out;
    out.box = &box.object();
    const float h = layout.size.y;
    // The letter badge and both marks share this diameter: 96 for a pill 150 high.
    const float mark = h * 0.64f;
    for (int i = 0; i < layout.count; ++i) {
        const std::string n = std::to_string(i);
        Button& option = look::Pill(
            box, p + "QuizOption" + n,
            ui::Place::At({0.5f, 1}, layout.size, {0, -layout.top - float(i) * layout.step}), false,
            "", 56);
        if (TextLabel* t = look::LabelOf(option)) t->wrap = false;
        out.buttons.push_back(&option);
        Image& letter =
            look::Decor(option, p + "Letter", ui::Place::At({0, 0.5f}, {mark, mark}, {28, 0}),
                        pal::kPink.WithAlpha(0.85f), SpriteFactory::Circle(int(mark)));
        out.letters.push_back(&look::Text(letter, p + "LetterText",
                                          std::string(1, char('A' + i % 26)), h * kLabelShare,
                                          Color::White(), ui::Place::Fill(), true));
        TextLabel& label = look::Text(
            option, p + "QuizOptionText" + n, "", h * kLabelShare, pal::kText,
            ui::Place::Fill(Padding{mark + 54, mark + 44, 10, 10}), false, Align::MiddleLeft);
        label.shrinkToFit = true;
        label.minFontSize = 24;
        out.names.push_back(&label);

        Image& right = look::Decor(option, p + "OptionRight" + n,
                                   ui::Place::At({1, 0.5f}, {mark, mark}, {-28, 0}), pal::kRight,
                                   SpriteFactory::Circle(int(mark)));
        look::Decor(right, "Tick", ui::Place::Centre({mark * 0.62f, mark * 0.62f}), Color::White(),
                    SpriteFactory::Check(int(mark * 0.62f)));
        right.object().SetActive(false);
        out.right.push_back(&right.object());

        // Sits on exactly the same spot as the right mark. Both start hidden, so at most one of
        // them should be shown at a time.
        Image& wrong = look::Decor(option, p + "OptionWrong" + n,
                                   ui::Place::At({1, 0.5f}, {mark, mark}, {-28, 0}), pal::kWrong,
                                   SpriteFactory::Circle(int(mark)));
        look::Decor(wrong, "Cross", ui::Place::Centre({mark * 0.54f, mark * 0.54f}), Color::White(),
                    SpriteFactory::Cross(int(mark * 0.54f)));
        wrong.object().SetActive(false);
        out.wrong.push_back(&wrong.object());
    }
    return out;
}

QuizOptions& MakeSongOptions(ui::Parent parent, const SongOptionsLayout& layout) {
    const SongOptionPills pills = MakeSongOptionPills(parent, layout);
    auto& options = pills.box->add<QuizOptions>();
    for (size_t i = 0; i < pills.buttons.size(); ++i) {
        // The index is captured by value, as each button needs its own; the presenter is captured
        // by reference and sits on the box that holds these buttons.
        pills.buttons[i]->onClick.Add([&options, i] { options.UserAnswer(int(i)); });
        options._TXTNames.push_back(pills.names[i]);
        options._ResCorrect.push_back(pills.right[i]->ref());
        options._ResWrong.push_back(pills.wrong[i]->ref());
    }
    return options;
}
