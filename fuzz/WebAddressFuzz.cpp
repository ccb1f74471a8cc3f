// Any byte string through the web-address check: what it lets through is handed to the system
// browser, so an accepted address must have the shape the check promises.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/WebAddress.hpp"
#include "fuzz/FuzzSupport.hpp"

namespace {

bool startsWithScheme(std::string_view url, std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

}  // namespace

FUZZ_QUIET_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view url = fuzz::asText(data, size);
    if (!eng::isWebAddress(url)) return 0;
    FUZZ_CHECK(startsWithScheme(url, "http://") || startsWithScheme(url, "https://"));
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        FUZZ_CHECK(u > 0x20 && u != 0x7f);
    }
    // Something follows the scheme: there is a host to go to.
    const size_t schemeEnd = url.find("://") + 3;
    FUZZ_CHECK(schemeEnd < url.size());
    const char first = url[schemeEnd];
    FUZZ_CHECK(first != '/' && first != '?' && first != '#');
    return 0;
}
