/*
 * Screens addresses and either hands them to the system through SDL or keeps them in a list.
 * OpenAddress first applies IsOpenableAddress and then asks Recording which way to go, so a
 * refused address is never recorded. The mode and the list live in one function-local state shared
 * by the functions below.
 */
#include "platform/system/OpenAddress.h"

#include <SDL.h>

#include <cctype>
#include <cstring>

#include "platform/scene/Log.h"

namespace eng {
namespace {
constexpr const char* kTag = "open-address";

struct State {
    OpenAddressMode mode = OpenAddressMode::Auto;
    std::vector<std::string> recorded;
};
State& S() {
    static State s;
    return s;
}

bool Recording() {
    switch (S().mode) {
        case OpenAddressMode::Open:
            return false;
        case OpenAddressMode::Record:
            return true;
        case OpenAddressMode::Auto:
            break;
    }
    // Auto asks SDL on each call, so the answer can change once a video driver starts; a null
    // driver means none is running and counts as headless.
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// The part of an address after "scheme://", or nothing for any other scheme.
std::string_view AfterWebScheme(std::string_view a) {
    for (std::string_view scheme : {"https://", "http://"}) {
        if (a.size() < scheme.size()) continue;
        bool same = true;
        for (size_t i = 0; i < scheme.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(a[i])) == scheme[i];
        if (same) return a.substr(scheme.size());
    }
    return {};
}
}  // namespace

bool IsOpenableAddress(std::string_view address) {
    // An address of 4096 bytes still passes, one of 4097 does not; bytes above 0x7f get through
    // the loop below.
    if (address.empty() || address.size() > 4096) return false;
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7f) return false;
    std::string_view rest = AfterWebScheme(address);
    // A host must follow: not empty, not straight into a path, query or user part.
    return !rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#' && rest[0] != '@';
}

bool OpenAddress(std::string_view address) {
    if (!IsOpenableAddress(address)) {
        // Only the scheme is logged: addresses can carry tokens.
        std::string_view head = address.substr(0, std::min<size_t>(address.find(':'), 16));
        log::Warn(kTag, "refused to open an address that is not http or https (" +
                            std::string(head) + ")");
        return false;
    }
    // The view need not end in a null character, which SDL_OpenURL relies on, hence the copy.
    std::string a(address);
    if (Recording()) {
        S().recorded.push_back(a);
        // Without its query: addresses can carry tokens.
        log::Info(kTag, "recorded (headless): " + a.substr(0, a.find_first_of("?#")));
        return true;
    }
    if (SDL_OpenURL(a.c_str()) != 0) {
        log::Error(kTag, std::string("the system could not open the address: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SetOpenAddressMode(OpenAddressMode mode) {
    S().mode = mode;
}
const std::vector<std::string>& RecordedAddresses() {
    return S().recorded;
}
void ClearRecordedAddresses() {
    S().recorded.clear();
}

}  // namespace eng
