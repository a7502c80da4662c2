/*
 * Finds the group members whose birthday falls within a short window from today, shows their
 * number on a badge and lists them in a dialog. CheckFor must run first: it fills two parallel
 * lists, which CheckAvai then drains into the date-sorted final lists. LetShowTheBithdayDialog
 * reads only the count and those final lists, so its content stays as of the last CheckFor.
 */
#include "shell/HomeBirthday.h"

#include <charconv>

#include "content/GroupInfo.h"
#include "core/MyUtilities.h"
#include "platform/scene/Log.h"
#include "platform/system/Dialogs.h"
#include "platform/ui/TextLabel.h"
#include "shell/HomeControl.h"

namespace {

// The decimal number of `text`, or -1 when it is not all digits.
int ReadNumber(std::string_view text) {
    int v = -1;
    // Empty text and a number too large for int both set an error code, and trailing characters
    // leave the end pointer short, so each gives -1.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() ? v : -1;
}

// MMdd of a "yyyyMMdd" birth text, -1 when it has another form.
int BirthdayOf(const std::string& birth) {
    if (birth.size() != 8) return -1;
    // Checking every character also keeps out a minus sign, which from_chars would accept.
    // "19990125" passes and gives 125; whether the month and day exist is not checked.
    for (char c : birth)
        if (c < '0' || c > '9') return -1;
    return ReadNumber(std::string_view(birth).substr(4));
}

void SetLabel(eng::Object& item, std::string_view path, const std::string& text) {
    if (eng::Object* o = item.Find(path))
        if (auto* label = o->get<eng::TextLabel>()) label->text = text;
}

}  // namespace

void HomeBirthday::CheckFor(const std::vector<GroupInfo>& _infos) {
    // Everything from an earlier search is dropped first, so a repeated call does not count anyone
    // twice.
    _AmountHaveBirthday = 0;
    if (_Noti) _Noti->SetActive(false);
    _BIdols.clear();
    _BDates.clear();
    _BFinalsIdol.clear();
    _BFinalsDates.clear();

    const int today = ReadNumber(MyUtilities::GetStringDate(5));
    for (const GroupInfo& g : _infos)
        for (const GroupInfo::Member& m : g.Members) {
            const int b = BirthdayOf(m.MyBirth);
            if (b < 0) {
                eng::log::Warn("birthdays", g.GroupID + ": \"" + m.MyBirth + "\" of " + m.MyName +
                                                " is not a yyyyMMdd date");
                continue;
            }
            if (today <= b && b < today + kWindow) {
                _BDates.push_back(b);
                _BIdols.push_back(g.GroupName + " " + m.MyName);
                ++_AmountHaveBirthday;
                MyUtilities::_DebugOnEditor(_BIdols.back() + " - " + std::to_string(b));
            }
        }

    if (_TxtNoti) _TxtNoti->text = std::to_string(_AmountHaveBirthday);
    if (_Noti) _Noti->SetActive(true);
    if (_AmountHaveBirthday > 0) CheckAvai();
}

// Moves the entries out by repeated selection, erasing the same index from both lists so that
// names and dates stay paired. Both source lists end up empty.
void HomeBirthday::CheckAvai() {
    // Smallest date first; the first found wins a tie, so equal dates keep catalogue order.
    while (!_BDates.empty()) {
        size_t best = 0;
        for (size_t i = 1; i < _BDates.size(); ++i)
            if (_BDates[i] < _BDates[best]) best = i;
        _BFinalsIdol.push_back(_BIdols[best]);
        _BFinalsDates.push_back(std::to_string(_BDates[best]));
        _BIdols.erase(_BIdols.begin() + std::ptrdiff_t(best));
        _BDates.erase(_BDates.begin() + std::ptrdiff_t(best));
    }
}

void HomeBirthday::LetShowTheBithdayDialog() {
    if (_AmountHaveBirthday <= 0) {
        eng::Dialogs::Show("Not found", "There is no upcoming birthday.");
        return;
    }
    // Old rows are destroyed before new ones are made, so reopening does not duplicate them; a
    // handle whose object is already gone is skipped.
    for (const eng::ObjRef& r : _PoolItems)
        if (eng::Object* o = r.get()) engine().Destroy(*o);
    _PoolItems.clear();

    if (_PRFBItem && _ContentScroll)
        for (size_t i = 0; i < _BFinalsIdol.size(); ++i) {
            const std::string& date = _BFinalsDates[i];
            // The leading zero was lost when the date became a number, so the split counts from
            // the end: "125" is month 1, day 25, and "1225" is month 12, day 25. Shorter text has
            // no month digits.
            if (date.size() < 3) continue;
            const int month = ReadNumber(std::string_view(date).substr(0, date.size() - 2));
            const int day = ReadNumber(std::string_view(date).substr(date.size() - 2));
            eng::Object& item = engine().Instantiate(_PRFBItem, _ContentScroll);
            item.SetName("BIRTHDAY ITEM " + std::to_string(i));
            SetLabel(item, "DateCTN/DateTxt", MyUtilities::GetDateTextFromNums(month, day));
            SetLabel(item, "NameCTN/IdolTxt", _BFinalsIdol[i]);
            _PoolItems.push_back(item.ref());
        }

    if (_MainControl)
        _MainControl->CallAllContainerToBeHided(_MyDialog);
    else if (_MyDialog)
        _MyDialog->SetActive(true);
}
