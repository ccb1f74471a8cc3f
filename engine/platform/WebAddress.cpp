#include "engine/platform/WebAddress.hpp"

#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace eng {

bool isWebAddress(std::string_view url) {
    if (url.size() > 2048) return false;
    std::string_view rest;
    auto startsWith = [&](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        // Only the address is lowered, so the scheme must be passed in lower case.
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        rest = url.substr(scheme.size());
        return true;
    };
    if (!startsWith("https://") && !startsWith("http://")) return false;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    // The host: up to the first "/", "?" or "#", after any user part, before any port.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // The last @ ends the user part: a@b:80 leaves b:80, and the port is cut off later.
    if (auto at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        auto close = host.find(']');
        // A bracketed host is an IPv6 literal, whose colons must not be taken for a port; a close
        // of 1 means empty brackets.
        if (close == std::string_view::npos || close == 1) return false;
        return close + 1 == host.size() || host[close + 1] == ':';
    }
    host = host.substr(0, host.find(':'));
    if (host.empty()) return false;
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' &&
            static_cast<unsigned char>(c) < 0x80)
            return false;
    return true;
}

std::string openWebAddress(const std::string& url, const std::string& opener) {
    if (!isWebAddress(url)) {
        spdlog::warn("open: refused a web address that is not http or https: {:.80}", url);
        return "not an http or https address";
    }
#ifdef __EMSCRIPTEN__
    // In the browser the page opens it in a new tab, cut off from the game's page; the
    // address travels as a string, never as script.
    (void)opener;
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
    return {};
#else
    std::string program = opener;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        spdlog::warn("open: cannot start {}: {}", program, std::strerror(rc));
        return "cannot start " + program + ": " + std::strerror(rc);
    }
    // The opener may keep running as long as the browser does; reap it whenever it ends.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {};
#endif
}

}  // namespace eng
