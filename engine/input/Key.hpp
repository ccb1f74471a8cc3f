#pragma once
#include <optional>
#include <string_view>

namespace eng {

// The keys game code asks about, independent of any platform's key codes.
// clang-format off
enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,  // top row
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Escape, Return, Backspace, Tab, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

// Names as written in input scripts: "a".."z", "0".."9", "up", "down", "left", "right", "space",
// "escape", "return", "backspace", "tab", "delete", "lshift", "rshift", "lctrl", "rctrl", "lalt",
// "ralt", "f1".."f12". Lookup ignores case.
std::string_view keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);

}  // namespace eng
