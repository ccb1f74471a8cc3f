#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

// A settings file in TOML whose keys the program declares up front: each key lives in a table,
// has a type (true/false, integer, float, string), a default and what counts as valid.
//
// Reading starts from the defaults. A missing file keeps them; a file that is not a regular
// file, is over maxFileBytes or does not parse keeps them with a log line; a value of the wrong
// type, out of range (NaN and infinities always are) or refused by its check keeps its default
// with a log line while the other keys are read. Keys nobody declared are ignored.
// The written text reads back to the same values, whatever bytes a string holds.
class SettingsTable {
public:
    static constexpr size_t maxFileBytes = 1u << 20;
    using StringCheck = std::function<bool(std::string_view)>;

    void declareBool(std::string table, std::string key, bool fallback);
    void declareInt(std::string table, std::string key, int64_t fallback, int64_t low,
                    int64_t high);
    void declareFloat(std::string table, std::string key, double fallback, double low, double high);
    void declareString(std::string table, std::string key, std::string fallback,
                       StringCheck valid = {});

    // sourceName only names the text in log lines.
    void parse(std::string_view text, const std::string& sourceName = "text");
    void load(const std::string& path);

    // A key read as a type it was not declared with is a programming error: std::logic_error.
    bool getBool(std::string_view table, std::string_view key) const;
    int64_t getInt(std::string_view table, std::string_view key) const;
    double getFloat(std::string_view table, std::string_view key) const;
    const std::string& getString(std::string_view table, std::string_view key) const;

    // False (and no change) for a value the file could not hold: out of range, refused by its
    // check, or a string that is not valid UTF-8.
    bool setBool(std::string_view table, std::string_view key, bool value);
    bool setInt(std::string_view table, std::string_view key, int64_t value);
    bool setFloat(std::string_view table, std::string_view key, double value);
    bool setString(std::string_view table, std::string_view key, std::string value);

    // Back to the declared defaults.
    void reset();

    // Every declared key with its current value, tables in the order of their first key.
    std::string toToml() const;

private:
    using Value = std::variant<bool, int64_t, double, std::string>;
    struct Entry {
        std::string table, key;
        Value fallback, value;
        double low = 0, high = 0;  // floats
        int64_t lowInt = 0, highInt = 0;
        StringCheck check;
    };
    Entry& declare(std::string table, std::string key, Value fallback);
    const Entry& entry(std::string_view table, std::string_view key, size_t type) const;
    Entry& entry(std::string_view table, std::string_view key, size_t type);
    static bool valid(const Entry& e, const Value& v);

    std::vector<Entry> entries_;
};

// True when text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view text);

}  // namespace eng
