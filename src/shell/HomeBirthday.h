#pragma once
// The main menu's birthday panel: how many members of all groups have a birthday in the next
// few dates, and a dialog listing them.
//
// A birthday is the month and day "MMdd" of a member's birth text read as a number (0125 is
// 125), and the window is the ten numbers from today's, so it never reaches into the next
// month: on 28 January it covers 128 to 137, that is the 28th to the 31st.
#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace eng {
class TextLabel;
}

class GroupInfo;
class GroupPool;
class HomeControl;

class HomeBirthday : public eng::Component {
public:
    static constexpr int kWindow = 10;

    HomeControl* _MainControl = nullptr;
    GroupPool* _GPool = nullptr;   // set by the pool before the search
    eng::Object* _Noti = nullptr;  // the badge
    eng::TextLabel* _TxtNoti = nullptr;
    eng::Object* _MyDialog = nullptr;
    // A dialog entry with text labels at "DateCTN/DateTxt" and "NameCTN/IdolTxt".
    eng::Template _PRFBItem;
    eng::Object* _ContentScroll = nullptr;
    std::vector<eng::ObjRef> _PoolItems;
    int _AmountHaveBirthday = 0;
    std::vector<std::string> _BIdols;  // group name + " " + member name, catalogue order
    std::vector<int> _BDates;          // MMdd
    std::vector<std::string> _BFinalsIdol, _BFinalsDates;  // sorted by date; dates as text

    // Searches every member of every record, on today's UTC date.
    void CheckFor(const std::vector<GroupInfo>& _infos);
    // The main menu's birthday button.
    void LetShowTheBithdayDialog();

private:
    void CheckAvai();
};
