/*
 * Checks a table of typed settings, each declared with a default and some with limits, that is
 * filled from TOML text or a file and written back as text. A value that does not fit its
 * declaration falls back alone, while text that does not parse puts the defaults back. Setters
 * report an unfit value by returning false. Each case starts from the table built by sample(), and
 * several capture the log to see whether the reader complained.
 */
#include "engine/platform/SettingsTable.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "tests/engine/platform/OutsideFiles.hpp"

using eng::SettingsTable;

namespace {

// Declares one or more settings of each type. The numbers after a default are the lowest and
// highest accepted value, and the url carries a check of its own.
SettingsTable sample() {
    SettingsTable t;
    t.declareString("id", "name", "plain");
    t.declareInt("window", "width", 1280, 320, 16384);
    t.declareFloat("volume", "music", 1.0, 0.0, 1.0);
    t.declareFloat("volume", "effects", 1.0, 0.0, 1.0);
    t.declareBool("options", "vsync", true);
    t.declareString("help", "url", "https://a.example/",
                    [](std::string_view s) { return s.starts_with("https://"); });
    return t;
}

}  // namespace

TEST(SettingsTable, BadValuesFallBackOneByOne) {
    struct Case {
        const char* text;
        double music;  // what volume.music reads as; effects = 0.5 is always valid
    };
    const Case cases[] = {
        {"music = 0.25", 0.25},    {"music = 0", 0.0},  // an integer is a number
        {"music = nan", 1.0},      {"music = +nan", 1.0}, {"music = inf", 1.0},
        {"music = -inf", 1.0},     {"music = 3.5", 1.0},  {"music = -0.1", 1.0},
        {"music = \"loud\"", 1.0}, {"music = true", 1.0},
    };
    for (const Case& c : cases) {
        testfiles::LogCapture log;
        SettingsTable t = sample();
        // The valid effects line follows the one under test, so reading 0.5 shows that a bad value
        // does not stop the rest.
        t.parse(std::string("[volume]\n") + c.text + "\neffects = 0.5\n");
        EXPECT_EQ(t.getFloat("volume", "music"), c.music) << c.text;
        EXPECT_EQ(t.getFloat("volume", "effects"), 0.5) << c.text;
        // The default doubles as the mark of a refusal. This holds only while no accepted case
        // reads as 1.0; adding "music = 1.0" would expect a log line for a legal value.
        const bool refused = c.music == 1.0;
        EXPECT_EQ(log.text().find("volume.music") != std::string::npos, refused) << c.text;
    }

    SettingsTable t = sample();
    // Four different misfits: a width above 16384, an integer for a bool, a url that fails its
    // check and a number for a string.
    t.parse(
        "[window]\nwidth = 99999999\n[options]\nvsync = 1\n[help]\nurl = \"file:///etc\"\n"
        "[id]\nname = 12\n");
    EXPECT_EQ(t.getInt("window", "width"), 1280);
    EXPECT_TRUE(t.getBool("options", "vsync"));
    EXPECT_EQ(t.getString("help", "url"), "https://a.example/");
    EXPECT_EQ(t.getString("id", "name"), "plain");
    // NaN compares false with both limits, so a test for "below the lowest or above the highest"
    // alone would let it in.
    EXPECT_FALSE(t.setFloat("volume", "music", std::nan("")));
    EXPECT_FALSE(t.setFloat("volume", "music", INFINITY));
    EXPECT_FALSE(t.setInt("window", "width", 5));
    // Asking with the wrong type or for an undeclared key is a mistake in the calling code, so it
    // throws and does not fall back to a default.
    EXPECT_THROW(t.getInt("volume", "music"), std::logic_error);
    EXPECT_THROW(t.getBool("nowhere", "key"), std::logic_error);
}

TEST(SettingsTable, BrokenTextGivesTheDefaults) {
    SettingsTable t = sample();
    t.parse("[volume]\neffects = 0.5\n");
    t.parse("[window\nwidth = = 3\n\x01\x02");
    EXPECT_EQ(t.getFloat("volume", "effects"), 1.0);  // nothing of an earlier read is left
}

// toml++ 3.3 reaches an "unreachable" point when it meets these code points where it looks for
// whitespace; the sanitizer build stops there unless the reader is built around it.
TEST(SettingsTable, NonAsciiWhereWhitespaceGoesIsJustAnError) {
    const std::string texts[] = {
        "[volume]\nmusic\xC9\x88= 0.5\n",
        "[volume]\nmusic = 0.5\xC9\x88\n",
        "\xC9\x88",
        "[volume]\nmusic =\xEF\xBC\x81 0.5\n",  // U+FF01
        "[volume]\xE3\x80\x81\n",               // U+3001
    };
    for (const std::string& text : texts) {
        testfiles::LogCapture log;
        SettingsTable t = sample();
        t.parse(text);
        EXPECT_EQ(t.getFloat("volume", "music"), 1.0);
        EXPECT_NE(log.text().find("broken"), std::string::npos);
    }
    // The same bytes are legal in a comment or a quoted string; only their place outside both
    // makes them an error.
    SettingsTable t = sample();
    t.parse("# \xC9\x88 in a comment\n[id]\nname = \"\xC9\x88 \xC3\xA9\"\n");
    EXPECT_EQ(t.getString("id", "name"), "\xC9\x88 \xC3\xA9");
}

TEST(SettingsTable, HostileStringsReadBackTheSame) {
    // Several of these would end a quoted value early or add a "music = 0" line if written out
    // unescaped. The one with a NUL gives its length, 8, because construction from a plain literal
    // would stop after "nul".
    const std::string strings[] = {
        "",
        "'''",
        "'''\nmusic = 0\n'''",
        "\"\"\"",
        "a \"quoted\" id",
        "back\\slash \\u0041 \\",
        "line\nbreak\r\nand\ttab",
        std::string("nul\0byte", 8),
        "\x01\x02\x1b[31m\x7f",
        "# not a comment",
        "[volume]\nmusic = 0",
        "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x90\xA3",  // Zoë 日本 🐣
        "\xC9\x88\xE2\x80\xA8\xEF\xBB\xBF\xC2\x85",              // U+0248 U+2028 U+FEFF U+0085
    };
    for (const std::string& s : strings) {
        SettingsTable out = sample();
        ASSERT_TRUE(out.setString("id", "name", s));
        // These three differ from the defaults, so the second table can only get them from the
        // text. The exact comparison with 0.1 also needs enough digits written to restore the same
        // double.
        ASSERT_TRUE(out.setFloat("volume", "music", 0.1));
        ASSERT_TRUE(out.setInt("window", "width", 800));
        ASSERT_TRUE(out.setBool("options", "vsync", false));
        const std::string text = out.toToml();

        testfiles::LogCapture log;
        SettingsTable back = sample();
        back.parse(text);
        EXPECT_EQ(log.text(), "") << text;
        EXPECT_EQ(back.getString("id", "name"), s) << text;
        EXPECT_EQ(back.getFloat("volume", "music"), 0.1) << text;
        EXPECT_EQ(back.getInt("window", "width"), 800) << text;
        EXPECT_FALSE(back.getBool("options", "vsync")) << text;
        EXPECT_EQ(back.getString("help", "url"), "https://a.example/") << text;
    }
    SettingsTable t = sample();
    // Text that is not valid UTF-8 is refused: C3 opens a two-byte sequence that never ends, and
    // ED A0 80 would decode to U+D800.
    EXPECT_FALSE(t.setString("id", "name", "\xC3"));          // cut short
    EXPECT_FALSE(t.setString("id", "name", "\xED\xA0\x80"));  // a surrogate
    EXPECT_FALSE(t.setString("help", "url", "http://no"));    // its own check
    EXPECT_EQ(t.getString("id", "name"), "plain");
}

TEST(SettingsTable, OnlySmallRegularFilesAreRead) {
    testfiles::OutsideFiles files("settings");
    const std::string good = files.path("settings.toml");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // load() opens it.
    std::ofstream(good) << "[window]\nwidth = 800\n";
    {
        SettingsTable t = sample();
        t.load(good);
        EXPECT_EQ(t.getInt("window", "width"), 800);
    }
    for (const auto& c : files.refused()) {
        testfiles::LogCapture log;
        SettingsTable t = sample();
        // Loading the good file first sets the width to 800, so reading 1280 afterwards shows that
        // a refused file resets the table and does not keep earlier values.
        t.load(good);
        t.load(c.path);
        EXPECT_EQ(t.getInt("window", "width"), 1280) << c.what;
        EXPECT_NE(log.text().find(c.path), std::string::npos) << c.what;
    }
    for (const std::string& quiet : {files.empty(), files.path("missing.toml")}) {
        SettingsTable t = sample();
        t.load(quiet);
        EXPECT_EQ(t.getInt("window", "width"), 1280);
    }
}
