#pragma once
// Opening web and store addresses with the system browser.
//
// Only http and https addresses with a host are handed over (SDL_OpenURL, which runs the
// desktop's opener with an argument vector, never a shell); anything else is refused with
// a log line. Headless runs record the addresses instead of opening them.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// True when the address would be handed to the system (or recorded).
bool OpenAddress(std::string_view address);
// The check alone: http(s)://host..., no spaces or control characters.
bool IsOpenableAddress(std::string_view address);

// Recording instead of opening. By default it records whenever no real video driver is
// running (offscreen, dummy or none), which covers tests and headless runs.
enum class OpenAddressMode { Auto, Open, Record };
void SetOpenAddressMode(OpenAddressMode mode);
const std::vector<std::string>& RecordedAddresses();
void ClearRecordedAddresses();

}  // namespace eng
