#pragma once
// The main menu's horoscope panel: today's horoscope of the twelve signs, fetched afresh from
// the horoscope service's RSS feed on every opening. The list shows each sign's picture and
// name; a tap shows the sign's date range and text. A failed fetch, or a reply that is not a
// readable feed, asks "CONNECTION ERROR" with TRY AGAIN and QUIT.
#include <array>
#include <string>
#include <vector>

#include "platform/gfx/Picture.h"
#include "platform/scene/Engine.h"
#include "shell/HoroscopeFeed.h"

namespace eng {
class Image;
class TextLabel;
}  // namespace eng

class HomeControl;

class HomeHoroscope : public eng::Component {
public:
    static inline const std::array<std::string, kZodiacSigns> _NamesOfSigns = {
        "Aries", "Taurus",  "Gemini",      "Cancer",    "Leo",      "Virgo",
        "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
    static inline const std::array<std::string, kZodiacSigns> _BirthOfSigns = {
        "March 21 - April 19",       "April 20 - May 20",        "May 21 - June 20",
        "June 21 - July 22",         "July 23 - August 22",      "August 23 - September 22",
        "September 23 - October 22", "October 23 - November 21", "November 22 - December 21",
        "December 22 - January 19",  "January 20 - February 18", "February 19 - March 20"};

    HomeControl* _MainControl = nullptr;
    eng::Object* _MyPanel = nullptr;
    eng::Object* _MyLoading = nullptr;
    eng::Object* _CTNList = nullptr;
    // Sign entries in sign order, each with an image at "LOGO" and a label at "NAME".
    std::vector<eng::Object*> _HItems;
    std::vector<eng::PictureRef> _ZodiacSigns;
    eng::TextLabel* _DName = nullptr;
    eng::TextLabel* _DDate = nullptr;
    eng::TextLabel* _DContent = nullptr;
    eng::Image* _DLogo = nullptr;  // the detail view's sign picture
    HoroscopeTexts _PROPHETS;
    std::string feedLink;

    // The main menu's horoscope button: opens the panel and fetches the feed.
    void CallToShow();
    // A tap on sign entry iOrder: its detail.
    void PickAnItem(int iOrder);
    // The detail view's back button: the list again.
    void BackToList();
    // The panel's close button and QUIT: back to the main menu.
    void ClosePanel();
    // Whether the panel is open, and on a sign's detail.
    bool shown() const;
    bool showingDetail() const;

private:
    void RunInitItems();
    eng::FrameTask GetAllData();
    void DialogWhenNetworkError(int button);
    int fetches_ = 0;  // an older fetch that ends after a newer one started is ignored
};
