/*
 * Drives the horoscope panel from opening to reading one sign's text. CallToShow clears the old
 * texts, dresses the list and starts GetAllData, which waits for the feed, parses it into
 * _PROPHETS and lifts the loading veil, or offers a retry. List and detail are told apart by
 * whether _CTNList is active. The fetches_ counter guards the waiting: a reply counts if no newer
 * fetch or close has happened since.
 */
#include "shell/HomeHoroscope.h"

#include "core/MyUtilities.h"
#include "platform/net/Web.h"
#include "platform/scene/Log.h"
#include "platform/system/Dialogs.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "shell/HomeControl.h"

namespace {
constexpr const char* kTag = "horoscope";
}  // namespace

void HomeHoroscope::CallToShow() {
    if (_MainControl)
        _MainControl->CallAllContainerToBeHided(_MyPanel);
    else if (_MyPanel)
        _MyPanel->SetActive(true);
    if (_CTNList) _CTNList->SetActive(true);
    if (_MyLoading) _MyLoading->SetActive(true);
    _PROPHETS = {};
    RunInitItems();
    StartTask(GetAllData());
}

void HomeHoroscope::RunInitItems() {
    for (size_t i = 0; i < _HItems.size() && i < size_t(kZodiacSigns); ++i) {
        eng::Object* item = _HItems[i];
        if (!item) continue;
        if (eng::Object* logo = item->Find("LOGO"))
            if (auto* img = logo->get<eng::Image>(); img && i < _ZodiacSigns.size())
                img->picture = _ZodiacSigns[i];
        if (eng::Object* name = item->Find("NAME"))
            if (auto* label = name->get<eng::TextLabel>()) label->text = _NamesOfSigns[i];
    }
}

eng::FrameTask HomeHoroscope::GetAllData() {
    // Opening gives fetch 1, closing raises the counter to 2 and reopening starts fetch 3; a late
    // reply to fetch 1 then finds 3 and is dropped.
    const int fetch = ++fetches_;
    eng::WebRequestRef req = engine().service<eng::Web>().GetText(feedLink);
    co_await req;
    if (fetch != fetches_ || !shown()) co_return;  // closed, or opened again meanwhile
    std::string why;
    std::optional<HoroscopeTexts> texts;
    if (req->succeeded())
        texts = ReadHoroscopeFeed(req->text(), &why);
    else
        why = req->error();
    if (!texts) {
        // A reply that cannot be read is no better than none: the same offer to try again.
        eng::log::Warn(kTag, "no horoscope: " + why);
        eng::ObjRef self = object().ref();
        eng::Dialogs::Show("CONNECTION ERROR",
                           "Cannot get the data. Please check your internet and try again.",
                           "TRY AGAIN", "QUIT", [self, this](int button) {
                               // The dialog may outlive the scene, so the object reference is
                               // tested before the captured this is used.
                               if (self.get()) DialogWhenNetworkError(button);
                           });
        co_return;
    }
    _PROPHETS = std::move(*texts);
    if (_CTNList) _CTNList->SetActive(true);
    if (_MyLoading) _MyLoading->SetActive(false);
}

void HomeHoroscope::DialogWhenNetworkError(int button) {
    // Button 0 is TRY AGAIN. The loading veil was not switched off on failure, so it still covers
    // the signs during the new fetch.
    if (button == 0)
        StartTask(GetAllData());
    else
        ClosePanel();
}

void HomeHoroscope::PickAnItem(int iOrder) {
    // The index is checked once here because the fixed-size arrays below are read without a check;
    // the pictures are a vector and have their own test.
    if (iOrder < 0 || iOrder >= kZodiacSigns) return;
    MyUtilities::_DebugOnEditor("PICK " + std::to_string(iOrder));
    const size_t i = size_t(iOrder);
    if (_DName) _DName->text = _NamesOfSigns[i];
    if (_DDate) _DDate->text = _BirthOfSigns[i];
    if (_DContent) _DContent->text = _PROPHETS[i];
    if (_DLogo && i < _ZodiacSigns.size()) _DLogo->picture = _ZodiacSigns[i];
    if (_CTNList) _CTNList->SetActive(false);
}

void HomeHoroscope::BackToList() {
    if (_CTNList) _CTNList->SetActive(true);
}

void HomeHoroscope::ClosePanel() {
    ++fetches_;  // a fetch still running has nobody to show to
    if (_MyPanel) _MyPanel->SetActive(false);
    if (_MainControl) _MainControl->ShowTheMainMenu();
}

bool HomeHoroscope::shown() const {
    return _MyPanel && _MyPanel->activeSelf();
}

bool HomeHoroscope::showingDetail() const {
    return shown() && _CTNList && !_CTNList->activeSelf();
}
