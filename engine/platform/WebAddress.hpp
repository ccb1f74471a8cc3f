#pragma once
#include <string>
#include <string_view>

namespace eng {

// True for an absolute http or https address with a host and no spaces or control characters:
// the only kind the game hands to the system browser.
bool isWebAddress(std::string_view url);

// Opens the address in the system browser through xdg-open, started with an argument vector
// (never a shell), and reaps it in the background. opener replaces xdg-open (for tests).
// Returns an empty string on success, the reason otherwise.
std::string openWebAddress(const std::string& url, const std::string& opener = "xdg-open");

}  // namespace eng
