#pragma once
#include <string>
#include <string_view>

namespace eng {
class KeyValueStore;
}

// The player's options, kept as one string of the key-value store: one decimal digit per
// option, the control scheme first and the music switch second.
struct Options {
    static constexpr const char* key = "Options";
    static constexpr const char* defaults = "11";  // scheme 1, music on
    static constexpr int control = 0;
    static constexpr int music = 1;

    // The stored string, or the defaults when it is too short to hold every option or one of
    // the options is not a digit: a damaged string never picks a scheme that does not exist.
    static std::string Read(const eng::KeyValueStore& store);
    static std::string Sanitize(std::string_view stored);
    // The option's digit as a number; options must be a sanitized string.
    static int Get(std::string_view options, int id);
    // The control scheme the Game scene steers with.
    static int ControlType(const eng::KeyValueStore& store) { return Get(Read(store), control); }
};
