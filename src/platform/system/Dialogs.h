#pragma once
// In-game modal dialogs: a title, a text and one or two buttons, drawn above everything.
//
// A one-button dialog has the single button "OK"; a two-button dialog reports the index of
// the pressed button, 0 for the first. Dialogs asked for while one is shown wait in a queue
// and are shown one after another. While a dialog is up, nothing under it reacts: its
// backdrop takes every tap, and the frame's pointer and key input is swallowed after the UI
// has seen it (including the frame whose tap closed the dialog). The back key presses the
// dialog's last button (its cancelling one; "OK" of a one-button dialog), once per press.
//
// The view is a canvas object kept across scene loads, made on the first dialog. A dialog
// (and its callback) outlives the scene that asked for it: callbacks should hold objects by
// ObjRef. Game code
// calls the static Dialogs functions; tests and the headless harness may also press buttons
// by index or text and read what is shown.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Engine.h"

namespace eng {

class DialogView;

struct DialogInfo {
    std::string title, text;
    std::vector<std::string> buttons;
};

// The per-engine dialog queue and its view.
class DialogLayer : public Service {
public:
    explicit DialogLayer(Engine& engine);
    ~DialogLayer() override;

    void Show(std::string title, std::string text, std::function<void()> onClosed = {});
    void Show(std::string title, std::string text, std::string button0, std::string button1,
              std::function<void(int)> onPressed);

    bool IsShowing() const { return !queue_.empty(); }
    // The dialog on screen; null when none.
    const DialogInfo* Current() const { return queue_.empty() ? nullptr : &queue_.front().info; }
    // Dialogs waiting behind the current one.
    size_t pending() const { return queue_.empty() ? 0 : queue_.size() - 1; }

    // Presses a button of the current dialog as a tap would. False when no dialog is shown or
    // it has no such button.
    bool PressButton(int index);
    bool PressButton(std::string_view text);

    // The root of the dialog's widgets (null before the first dialog).
    Object* viewObject() const;
    // A button's object on the current dialog (null when there is none).
    Object* ButtonObject(int index) const;

    static constexpr const char* kObjectName = "DIALOG_LAYER";

private:
    struct Entry {
        DialogInfo info;
        std::function<void(int)> done;
    };
    void Enqueue(Entry e);
    void Present();
    DialogView* View();
    void SwallowInput();

    Engine& engine_;
    std::deque<Entry> queue_;
    ObjRef view_;
    int hook_ = 0;
    uint64_t closedInFrame_ = 0;
    bool closedAny_ = false;
};

// The dialogs of the running engine (Engine::Current()).
struct Dialogs {
    static void Show(std::string title, std::string text, std::function<void()> onClosed = {});
    static void Show(std::string title, std::string text, std::string button0, std::string button1,
                     std::function<void(int)> onPressed);
    static bool IsShowing();
    static const DialogInfo* Current();
    static bool PressButton(int index);
    static bool PressButton(std::string_view text);
};

}  // namespace eng
