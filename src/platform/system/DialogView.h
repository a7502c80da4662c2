#pragma once
// The widgets of the dialog layer: a dim backdrop that takes every tap, a rounded panel with
// its shadow, the title, the wrapped text and up to two pill buttons. Built once, then filled
// in for each dialog; the panel grows with its text.
#include <functional>

#include "platform/scene/Component.h"
#include "platform/system/Dialogs.h"

namespace eng {

class Button;
class Image;
class OpacityGroup;
class TextLabel;

class DialogView : public Component {
public:
    // Makes the view's root (a canvas above every other) kept across scene loads; `onPress`
    // receives the index of a tapped button.
    static DialogView& Build(Engine& engine, std::function<void(int)> onPress);

    void Present(const DialogInfo& info);
    void Hide();
    Object* ButtonObject(int index) const;

    void OnUpdate() override;

private:
    void Layout(const DialogInfo& info);
    void ShowCardWhenPainted();
    void Pop();

    std::function<void(int)> onPress_;
    Image* shadow_ = nullptr;
    Image* panel_ = nullptr;
    TextLabel* title_ = nullptr;
    TextLabel* text_ = nullptr;
    Button* buttons_[2] = {nullptr, nullptr};
    TextLabel* labels_[2] = {nullptr, nullptr};
    OpacityGroup* fade_ = nullptr;
    float shownFor_ = 0;
    int cardWaits_ = 0;  // frames the card has waited for its pictures
};

}  // namespace eng
