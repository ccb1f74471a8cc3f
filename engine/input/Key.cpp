/*
 * Converts between Key values and their script names through one table indexed by the enum's
 * value, so both directions read the same spelling.
 */
#include "engine/input/Key.hpp"

#include <array>
#include <cctype>

namespace eng {
namespace {

// Entries must stand in the order of the Key enum: index 37 is "up" because Key::UpArrow is 37. A
// key inserted in one place alone shifts every name after it.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> names = {
    "unknown", "a",      "b",      "c",      "d",     "e",     "f",      "g",      "h",
    "i",       "j",      "k",      "l",      "m",     "n",     "o",      "p",      "q",
    "r",       "s",      "t",      "u",      "v",     "w",     "x",      "y",      "z",
    "0",       "1",      "2",      "3",      "4",     "5",     "6",      "7",      "8",
    "9",       "up",     "down",   "left",   "right", "space", "escape", "return", "backspace",
    "tab",     "delete", "lshift", "rshift", "lctrl", "rctrl", "lalt",   "ralt",   "f1",
    "f2",      "f3",     "f4",     "f5",     "f6",    "f7",    "f8",     "f9",     "f10",
    "f11",     "f12"};

// Lowers a but not b, so b must already be lower case, as the table's names are: "Up" matches
// "up", but not with the arguments swapped.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

}  // namespace

std::string_view keyName(Key key) {
    const auto i = static_cast<size_t>(key);
    // Key::Count or a value cast from outside the enum falls back to "unknown" instead of reading
    // past the table.
    return i < names.size() ? names[i] : names[0];
}

std::optional<Key> keyFromName(std::string_view name) {
    // Starts at 1 so that the word "unknown" is refused like any other name that is not a key.
    for (size_t i = 1; i < names.size(); ++i)
        if (equalsIgnoringCase(name, names[i])) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace eng
