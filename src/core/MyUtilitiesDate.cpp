// Today's date and the platform test of MyUtilities.
#include <chrono>
#include <cstdio>

#include "core/MyUtilities.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

std::string MyUtilities::GetStringDate(int dType) {
    return GetStringDate(dType, UtcMoment::Now());
}

std::string MyUtilities::GetStringDate(int dType, UtcMoment::TimePoint at) {
    // The UTC calendar, never local time: every "today" changes at 00:00 UTC.
    using namespace std::chrono;
    const year_month_day ymd{floor<days>(at)};
    const int y = int(ymd.year());
    const unsigned m = unsigned(ymd.month()), d = unsigned(ymd.day());
    char buf[32];
    switch (dType) {
        case 0:
            std::snprintf(buf, sizeof buf, "%04d%02u%02u", y, m, d);
            break;
        case 1:
            std::snprintf(buf, sizeof buf, "%04d", y);
            break;
        case 2:
            std::snprintf(buf, sizeof buf, "%02u", m);
            break;
        case 3:
            std::snprintf(buf, sizeof buf, "%02u", d);
            break;
        case 4: {
            // The US-English year-month pattern: "December 2020".
            static const char* const kNames[12] = {"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
            std::snprintf(buf, sizeof buf, "%s %04d", kNames[m - 1], y);
            break;
        }
        case 5:
            std::snprintf(buf, sizeof buf, "%02u%02u", m, d);
            break;
        default:
            return "2020";
    }
    return buf;
}

int MyUtilities::CurrentPlatformID() {
#if defined(__ANDROID__)
    return 0;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return 1;
#else
    return 2;
#endif
}

void MyUtilities::CheckAndRequestAndroidPermission() {
    // Only Android keeps a runtime permission for writing to shared storage; the desktop and
    // headless builds hold nothing to ask for.
}
