#include "platform/system/Dialogs.h"

#include "platform/scene/Log.h"
#include "platform/system/DialogView.h"
#include "platform/ui/UiSystem.h"

namespace eng {

DialogLayer::DialogLayer(Engine& engine) : engine_(engine) {
    // The UI must see the frame's input before it is swallowed, so its hook goes first.
    engine_.service<UiSystem>();
    hook_ = engine_.AddHook(Phase::Input, [this](float) { SwallowInput(); });
}

DialogLayer::~DialogLayer() {
    engine_.RemoveHook(hook_);
}

void DialogLayer::Show(std::string title, std::string text, std::function<void()> onClosed) {
    Entry e{{std::move(title), std::move(text), {"OK"}}, nullptr};
    if (onClosed) e.done = [fn = std::move(onClosed)](int) { fn(); };
    Enqueue(std::move(e));
}

void DialogLayer::Show(std::string title, std::string text, std::string button0,
                       std::string button1, std::function<void(int)> onPressed) {
    Enqueue({{std::move(title), std::move(text), {std::move(button0), std::move(button1)}},
             std::move(onPressed)});
}

void DialogLayer::Enqueue(Entry e) {
    log::Info("dialog", "\"" + e.info.title + "\": " + e.info.text);
    queue_.push_back(std::move(e));
    if (queue_.size() == 1) Present();
}

DialogView* DialogLayer::View() {
    if (Object* o = view_.get()) return o->get<DialogView>();
    DialogView& v = DialogView::Build(engine_, [this](int i) { PressButton(i); });
    view_ = v.object().ref();
    return &v;
}

void DialogLayer::Present() {
    DialogView* v = View();
    if (queue_.empty())
        v->Hide();
    else
        v->Present(queue_.front().info);
}

bool DialogLayer::PressButton(int index) {
    if (queue_.empty() || index < 0 || index >= int(queue_.front().info.buttons.size()))
        return false;
    Entry e = std::move(queue_.front());
    queue_.pop_front();
    closedAny_ = true;
    closedInFrame_ = engine_.frameCount();
    // The callback may ask for another dialog: it queues behind those already waiting.
    if (e.done) e.done(index);
    Present();
    return true;
}

bool DialogLayer::PressButton(std::string_view text) {
    if (queue_.empty()) return false;
    const auto& buttons = queue_.front().info.buttons;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == text) return PressButton(int(i));
    return false;
}

Object* DialogLayer::viewObject() const {
    return view_.get();
}

Object* DialogLayer::ButtonObject(int index) const {
    Object* o = view_.get();
    if (!o || queue_.empty()) return nullptr;
    return o->get<DialogView>()->ButtonObject(index);
}

void DialogLayer::SwallowInput() {
    // Someone destroyed the view while a dialog was up: build it again.
    if (IsShowing() && !view_) Present();
    // The back key answers the dialog with its cancelling button, the last one (the only one
    // of a one-button dialog); the scene beneath never sees that key.
    if (IsShowing() && engine_.input().backPressed())
        PressButton(int(queue_.front().info.buttons.size()) - 1);
    bool closedNow = closedAny_ && closedInFrame_ == engine_.frameCount();
    // Clearing the frame's input hides it from every update that follows; the pointer's held
    // state stays until its release, which is swallowed too.
    if (IsShowing() || closedNow) engine_.input().EndFrame();
}

// ---- the running engine's dialogs ----

namespace {
DialogLayer* Layer() {
    Engine* e = Engine::Current();
    if (!e) log::Error("dialog", "no engine to show a dialog on");
    return e ? &e->service<DialogLayer>() : nullptr;
}
}  // namespace

void Dialogs::Show(std::string title, std::string text, std::function<void()> onClosed) {
    if (DialogLayer* l = Layer()) l->Show(std::move(title), std::move(text), std::move(onClosed));
}

void Dialogs::Show(std::string title, std::string text, std::string button0, std::string button1,
                   std::function<void(int)> onPressed) {
    if (DialogLayer* l = Layer())
        l->Show(std::move(title), std::move(text), std::move(button0), std::move(button1),
                std::move(onPressed));
}

bool Dialogs::IsShowing() {
    Engine* e = Engine::Current();
    DialogLayer* l = e ? e->findService<DialogLayer>() : nullptr;
    return l && l->IsShowing();
}

const DialogInfo* Dialogs::Current() {
    Engine* e = Engine::Current();
    DialogLayer* l = e ? e->findService<DialogLayer>() : nullptr;
    return l ? l->Current() : nullptr;
}

bool Dialogs::PressButton(int index) {
    Engine* e = Engine::Current();
    DialogLayer* l = e ? e->findService<DialogLayer>() : nullptr;
    return l && l->PressButton(index);
}

bool Dialogs::PressButton(std::string_view text) {
    Engine* e = Engine::Current();
    DialogLayer* l = e ? e->findService<DialogLayer>() : nullptr;
    return l && l->PressButton(text);
}

}  // namespace eng
