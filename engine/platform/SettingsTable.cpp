/*
 * Keeps a list of declared settings and moves their values between memory and TOML text. Each
 * entry holds its default, its current value and its limits; the variant's index doubles as the
 * type tag that lookups, parsing and error messages share. parse() resets all entries, then
 * replaces those for which the text has an acceptable value, and the setters apply the same
 * valid() test. toToml() writes the entries back with the escaping helpers at the top.
 */
#include "engine/platform/SettingsTable.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/platform/detail/SafeToml.hpp"
#include "engine/storage/Files.hpp"

namespace eng {

namespace {

// Indexed by Value's variant index, so the order must match bool, int64_t, double, string.
constexpr const char* typeNames[] = {"true or false", "an integer", "a number", "a string"};

// One UTF-8 sequence at text[i]: its code point and length, or length 0 when it is malformed.
std::pair<char32_t, size_t> decodeUtf8(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return {b0, 1};
    size_t length = 0;
    char32_t cp = 0, min = 0;
    // The lead byte's high bits give the length and its low bits start the code point; min is the
    // smallest code point that needs this length.
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return {0, 0};
    }
    // Checked before the loop, so a sequence cut off by the end of the text is refused without
    // reading past it.
    if (i + length > text.size()) return {0, 0};
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {0, 0};
        // Each continuation byte adds six bits: for C3 A9 the lead gives 3, then 3 * 64 + 0x29 =
        // 0xE9.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // An overlong form falls below min: C0 80 decodes to 0, which is less than 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
    return {cp, length};
}

// Returns null for a character with no two-character escape, which leaves it to the caller's other
// branches.
const char* shortEscape(unsigned char c) {
    switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\b':
            return "\\b";
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\f':
            return "\\f";
        case '\r':
            return "\\r";
        default:
            return nullptr;
    }
}

// A TOML basic string that reads back as s: quotes, backslashes and control characters are
// escaped, and so is everything outside ASCII, so the file is plain ASCII whatever s holds
// (a malformed UTF-8 byte, which a TOML file cannot hold, becomes U+FFFD).
std::string tomlString(std::string_view s) {
    std::string out = "\"";
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // Has to come before the printable range below, which also contains the quote and the
        // backslash.
        if (const char* escape = shortEscape(c)) {
            out += escape;
            ++i;
            continue;
        }
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        auto [cp, length] = decodeUtf8(s, i);
        // Only one byte is consumed after a malformed sequence, so the loop moves on and the next
        // byte gets its own chance to start a character.
        if (length == 0) cp = 0xFFFD, length = 1;
        out += cp > 0xFFFF ? fmt::format("\\U{:08X}", static_cast<uint32_t>(cp))
                           : fmt::format("\\u{:04X}", static_cast<uint32_t>(cp));
        i += length;
    }
    return out + "\"";
}

// TOML allows bare keys of ASCII letters, digits, underscore and dash only; others, the empty key
// included, are quoted.
std::string keyText(std::string_view key) {
    const bool bare = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
    return bare ? std::string(key) : tomlString(key);
}

std::string floatText(double d) {
    std::string s = fmt::format("{}", d);
    // A whole number may print as 2, which TOML would read as an integer, so it becomes 2.0. Text
    // with an exponent, such as 1e+20, is already a float.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = decodeUtf8(text, i).second;
        if (length == 0) return false;
        i += length;
    }
    return true;
}

SettingsTable::Entry& SettingsTable::declare(std::string table, std::string key, Value fallback) {
    Entry e;
    e.table = std::move(table);
    e.key = std::move(key);
    // Copied first, because the next line moves the fallback away.
    e.fallback = fallback;
    e.value = std::move(fallback);
    entries_.push_back(std::move(e));
    // The reference points into the vector and the next declaration may move its elements, so
    // callers fill in the limits at once and don't keep it.
    return entries_.back();
}

void SettingsTable::declareBool(std::string table, std::string key, bool fallback) {
    declare(std::move(table), std::move(key), fallback);
}

void SettingsTable::declareInt(std::string table, std::string key, int64_t fallback, int64_t low,
                               int64_t high) {
    // Both limits are inclusive and are set after the entry exists; the fallback itself is taken
    // as given.
    Entry& e = declare(std::move(table), std::move(key), fallback);
    e.lowInt = low;
    e.highInt = high;
}

void SettingsTable::declareFloat(std::string table, std::string key, double fallback, double low,
                                 double high) {
    Entry& e = declare(std::move(table), std::move(key), fallback);
    e.low = low;
    e.high = high;
}

void SettingsTable::declareString(std::string table, std::string key, std::string fallback,
                                  StringCheck valid) {
    Entry& e = declare(std::move(table), std::move(key), std::move(fallback));
    e.check = std::move(valid);
}

const SettingsTable::Entry& SettingsTable::entry(std::string_view table, std::string_view key,
                                                 size_t type) const {
    for (const Entry& e : entries_)
        if (e.table == table && e.key == key) {
            // A key found under another type ends the search and throws the same error as an
            // unknown key.
            if (e.value.index() != type) break;
            return e;
        }
    throw std::logic_error(
        fmt::format("setting {}.{} is not declared as {}", table, key, typeNames[type]));
}

SettingsTable::Entry& SettingsTable::entry(std::string_view table, std::string_view key,
                                           size_t type) {
    // Casting const away is allowed because this overload is only reached on a non-const table.
    return const_cast<Entry&>(std::as_const(*this).entry(table, key, type));
}

bool SettingsTable::valid(const Entry& e, const Value& v) {
    if (const auto* i = std::get_if<int64_t>(&v)) return *i >= e.lowInt && *i <= e.highInt;
    // NaN fails every comparison, so it has to be refused by name.
    if (const auto* d = std::get_if<double>(&v))
        return std::isfinite(*d) && *d >= e.low && *d <= e.high;
    if (const auto* s = std::get_if<std::string>(&v))
        return isValidUtf8(*s) && (!e.check || e.check(*s));
    return true;
}

bool SettingsTable::getBool(std::string_view table, std::string_view key) const {
    // The number passed to entry() is the variant index, so std::get cannot fail once the lookup
    // succeeds.
    return std::get<bool>(entry(table, key, 0).value);
}
int64_t SettingsTable::getInt(std::string_view table, std::string_view key) const {
    return std::get<int64_t>(entry(table, key, 1).value);
}
double SettingsTable::getFloat(std::string_view table, std::string_view key) const {
    return std::get<double>(entry(table, key, 2).value);
}
const std::string& SettingsTable::getString(std::string_view table, std::string_view key) const {
    return std::get<std::string>(entry(table, key, 3).value);
}

bool SettingsTable::setBool(std::string_view table, std::string_view key, bool value) {
    entry(table, key, 0).value = value;
    return true;
}
bool SettingsTable::setInt(std::string_view table, std::string_view key, int64_t value) {
    Entry& e = entry(table, key, 1);
    if (!valid(e, value)) return false;
    e.value = value;
    return true;
}
bool SettingsTable::setFloat(std::string_view table, std::string_view key, double value) {
    Entry& e = entry(table, key, 2);
    if (!valid(e, value)) return false;
    e.value = value;
    return true;
}
bool SettingsTable::setString(std::string_view table, std::string_view key, std::string value) {
    Entry& e = entry(table, key, 3);
    // Wrapped in a Value first because valid() takes one; the entry is changed only after the test
    // passes.
    Value v = std::move(value);
    if (!valid(e, v)) return false;
    e.value = std::move(v);
    return true;
}

void SettingsTable::reset() {
    for (Entry& e : entries_)
        e.value = e.fallback;
}

void SettingsTable::parse(std::string_view text, const std::string& sourceName) {
    // Clears what an earlier parse or setter left, so a key absent from this text ends at its
    // default.
    reset();
    toml::table root;
    try {
        root = toml::parse(text, sourceName);
    } catch (const toml::parse_error& e) {
        spdlog::warn("settings: {} is broken (line {}: {}); using the defaults", sourceName,
                     e.source().begin.line, e.description());
        return;
    }
    for (Entry& e : entries_) {
        // A missing table gives an empty view, and looking up the key in that is empty too, so one
        // test covers both.
        const toml::node_view<toml::node> node = root[e.table][e.key];
        if (!node) continue;
        std::optional<Value> read;
        switch (e.value.index()) {
            case 0:
                if (auto v = node.value_exact<bool>()) read = *v;
                break;
            case 1:
                // The exact form does not convert, so 3.0 is refused for an integer key.
                if (auto v = node.value_exact<int64_t>()) read = *v;
                break;
            case 2:  // an integer is a number too
                if (node.is_floating_point() || node.is_integer())
                    if (auto v = node.value<double>()) read = *v;
                break;
            default:
                if (auto v = node.value_exact<std::string>()) read = std::move(*v);
                break;
        }
        if (!read) {
            spdlog::warn("settings: {}: {}.{} is not {}; using the default", sourceName, e.table,
                         e.key, typeNames[e.value.index()]);
            continue;
        }
        if (!valid(e, *read)) {
            spdlog::warn("settings: {}: {}.{} is out of range or not allowed; using the default",
                         sourceName, e.table, e.key);
            continue;
        }
        e.value = std::move(*read);
    }
}

void SettingsTable::load(const std::string& path) {
    auto bytes = files::readWhole(path, maxFileBytes);
    if (!bytes) {
        reset();
        std::error_code ec;
        // symlink_status does not follow links, so a link to a missing target counts as present
        // and gets the warning, not the quiet line.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
            spdlog::info("settings: no {}; using the defaults", path);
        else
            spdlog::warn("settings: {}; using the defaults", bytes.message());
        return;
    }
    const auto& b = bytes.value();
    // The view borrows the bytes, which outlive the call because parse() copies what it keeps.
    parse(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), path);
}

std::string SettingsTable::toToml() const {
    // Names are collected first because a TOML table may be opened only once: keys declared as
    // window, volume, window still end up under two headings.
    std::vector<std::string> tables;
    for (const Entry& e : entries_)
        if (std::find(tables.begin(), tables.end(), e.table) == tables.end())
            tables.push_back(e.table);
    std::string out;
    for (const std::string& table : tables) {
        if (!out.empty()) out += '\n';
        out += "[" + keyText(table) + "]\n";
        for (const Entry& e : entries_) {
            if (e.table != table) continue;
            out += keyText(e.key) + " = ";
            // Each type is written in a form that parse() reads back as the same type.
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, bool>)
                        out += v ? "true" : "false";
                    else if constexpr (std::is_same_v<T, int64_t>)
                        out += std::to_string(v);
                    else if constexpr (std::is_same_v<T, double>)
                        out += floatText(v);
                    else
                        out += tomlString(v);
                },
                e.value);
            out += '\n';
        }
    }
    return out;
}

}  // namespace eng
