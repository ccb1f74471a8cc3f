/*
 * Checks which addresses count as web addresses and how one is passed to an opener program. A
 * small shell script stands in for the opener and records its arguments in a file, which the test
 * then compares with the address.
 */
#include "engine/platform/WebAddress.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include "tests/support/Scratch.hpp"

TEST(WebAddress, OnlyHttpAndHttpsWithAHost) {
    const struct {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.com/help?v=1#t", true},
        {"http://example.com", true},
        {"HTTPS://Example.com:8080/x", true},
        {"https://user@example.com/", true},
        {"https://[::1]:8080/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--help", false},
        {"https://ex;ample.com", false},
        {"-https://example.com", false},
        {"", false},
    };
    for (auto& c : cases)
        EXPECT_EQ(eng::isWebAddress(c.url), c.ok) << c.url;
    // The form is fine here, so its length of 3020 characters alone gets it refused.
    EXPECT_FALSE(eng::isWebAddress("https://example.com/" + std::string(3000, 'a')));
}

TEST(WebAddress, OpenerGetsTheAddressAsOneArgument) {
    const auto dir = hatchling::test::scratch();
    const std::string out = (dir / "args").string();
    const std::string opener = (dir / "fake-open").string();
    // Writes each argument on its own line; a shell would have split or run the address.
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << out
                          << ".part && mv " << out << ".part " << out << "\n";
    // A file made by ofstream has no execute permission, and the script must be run as a program.
    chmod(opener.c_str(), 0700);

    // A shell would act on the &, the $( ) and the semicolon. Passed untouched as one argument,
    // the address comes back as a single line.
    const std::string url = "https://example.com/a?b=1&c=$(touch%20x);d";
    EXPECT_EQ(eng::openWebAddress(url, opener), "");
    std::string got;
    // The opener may still be running when the call returns. It writes to a .part file and renames
    // it, so this loop reads either nothing or the whole text.
    for (int i = 0; i < 1000 && got.empty(); ++i) {  // up to 10 s on a loaded machine
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::stringstream ss;
        ss << in.rdbuf();
        got = ss.str();
    }
    EXPECT_EQ(got, url + "\n");

    // The opener works, so the error comes from the address; in the next check the address is good
    // and the opener is missing.
    EXPECT_NE(eng::openWebAddress("file:///etc/passwd", opener), "");
    EXPECT_NE(eng::openWebAddress("https://example.com", (dir / "missing").string()), "");
    std::filesystem::remove_all(dir);
}
