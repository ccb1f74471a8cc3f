/*
 * Checks the stored option string before its digits are used, falling back to the defaults as a
 * whole instead of mending single digits.
 */
#include "core/Options.hpp"

#include <algorithm>

#include "engine/storage/KeyValueStore.hpp"

std::string Options::Sanitize(std::string_view stored) {
    // The length of defaults sets how many digits are required, so a new option needs a digit
    // there; characters beyond that are kept unchecked.
    const size_t needed = std::string_view(defaults).size();
    if (stored.size() < needed) return defaults;
    const bool digits = std::all_of(stored.begin(), stored.begin() + needed,
                                    [](char c) { return c >= '0' && c <= '9'; });
    return digits ? std::string(stored) : std::string(defaults);
}

std::string Options::Read(const eng::KeyValueStore& store) {
    return Sanitize(store.getString(key));
}

int Options::Get(std::string_view options, int id) {
    const std::string_view fallback(defaults);
    if (id < 0) return 0;
    const auto i = static_cast<size_t>(id);
    // Subtracting '0' turns the character '1' into the number 1.
    if (i < options.size()) return options[i] - '0';
    return i < fallback.size() ? fallback[i] - '0' : 0;
}
