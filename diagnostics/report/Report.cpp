/*
 * Renders the run summary as JSON text and writes it to a file. A JsonObject keeps each field as a
 * key with its value already turned into JSON, so every setter formats its value and hands it to
 * setRaw, and text() later joins the fields and indents them. Report holds a list of section
 * functions; build() runs them in order over one shared object, and write() dumps the result.
 * Because they share that object, two sections that set the same top-level key leave the later
 * value.
 */
#include "diagnostics/report/Report.hpp"

#include "diagnostics/report/AbilityWitness.hpp"
#include "diagnostics/report/StateFingerprint.hpp"

#include <fmt/format.h>
#include <cmath>

#include "diagnostics/autoplay/Autoplay.hpp"
#include "engine/core/World.hpp"
#include "engine/storage/Files.hpp"

namespace diagnostics {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char ch : text) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (ch < 0x20)
                    out += fmt::format("\\u{:04x}", ch);
                else
                    out += static_cast<char>(ch);
        }
    }
    return out + "\"";
}

namespace {

std::string number(double v) {
    // JSON has no way to write infinity or NaN, so they become null.
    if (!std::isfinite(v)) return "null";
    return fmt::format("{}", v);
}

}  // namespace

// Stores json as it is, so callers must pass text that is already valid JSON. A known key keeps
// its place in the order and gets the new value.
JsonObject& JsonObject::setRaw(const std::string& key, std::string json) {
    for (auto& f : fields_)
        if (f.first == key) {
            f.second = std::move(json);
            return *this;
        }
    fields_.emplace_back(key, std::move(json));
    return *this;
}

JsonObject& JsonObject::set(const std::string& key, double value) {
    return setRaw(key, number(value));
}
JsonObject& JsonObject::set(const std::string& key, int value) {
    return setRaw(key, std::to_string(value));
}
JsonObject& JsonObject::set(const std::string& key, bool value) {
    return setRaw(key, value ? "true" : "false");
}
JsonObject& JsonObject::set(const std::string& key, const std::string& value) {
    return setRaw(key, jsonString(value));
}
// Without this overload a string literal would pick the bool one, since a pointer converts to bool
// ahead of std::string, and would be written as true. The pointer must not be null.
JsonObject& JsonObject::set(const std::string& key, const char* value) {
    return setRaw(key, jsonString(value));
}
// The nested object is rendered now, so fields set on it afterwards do not reach this one.
JsonObject& JsonObject::set(const std::string& key, const JsonObject& value) {
    return setRaw(key, value.text());
}
// An element that is not finite is written as null and not dropped, so the other elements keep
// their index.
JsonObject& JsonObject::set(const std::string& key, const std::vector<double>& values) {
    std::string s = "[";
    for (size_t i = 0; i < values.size(); ++i)
        s += (i ? ", " : "") + number(values[i]);
    return setRaw(key, s + "]");
}
JsonObject& JsonObject::set(const std::string& key, const std::vector<std::string>& values) {
    std::string s = "[";
    for (size_t i = 0; i < values.size(); ++i)
        s += (i ? ", " : "") + jsonString(values[i]);
    return setRaw(key, s + "]");
}
// Each object starts on its own line, and the line breaks inside its text get two more spaces to
// match the array's depth. An empty list is written as [] on one line.
JsonObject& JsonObject::set(const std::string& key, const std::vector<JsonObject>& values) {
    if (values.empty()) return setRaw(key, "[]");
    std::string s = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        s += i ? ",\n  " : "\n  ";
        for (char ch : values[i].text())
            s += ch == '\n' ? std::string("\n  ") : std::string(1, ch);
    }
    return setRaw(key, s + "\n]");
}
JsonObject& JsonObject::setNull(const std::string& key) {
    return setRaw(key, "null");
}

bool JsonObject::has(const std::string& key) const {
    for (const auto& f : fields_)
        if (f.first == key) return true;
    return false;
}

std::string JsonObject::dump() const {
    return text() + "\n";
}

std::string JsonObject::text() const {
    if (fields_.empty()) return "{}";
    std::string s = "{\n";
    for (size_t i = 0; i < fields_.size(); ++i) {
        // A nested object's lines move in by one level with it.
        std::string value;
        // A raw line break in a value is always layout, because jsonString has turned those inside
        // strings into a backslash and an n. Adding spaces after each one therefore cannot alter a
        // string. A field two objects deep gets its indent once per level, as each parent renders.
        for (char ch : fields_[i].second)
            value += ch == '\n' ? std::string("\n  ") : std::string(1, ch);
        s += "  " + jsonString(fields_[i].first) + ": " + value +
             (i + 1 < fields_.size() ? ",\n" : "\n");
    }
    return s + "}";
}

// The order here is the order of the sections in the file; those given to add() later follow.
Report::Report() {
    add(reportScene);
    add(reportPlayer);
    add(reportStage);
    add(reportEnemies);
    add(reportMenu);
    add(reportAutoplay);
    add(reportMusic);
    add(reportStore);
    add(reportAbilityEffects);
    add(reportFingerprint);
    add(reportDesktop);
}

JsonObject Report::build(eng::World& world) const {
    JsonObject out;
    for (const Section& s : sections_)
        s(world, out);
    return out;
}

bool Report::write(const std::string& path, eng::World& world, std::string* error) const {
    // The whole text is built in memory before the file is touched.
    const std::string text = build(world).dump();
    eng::Status st = eng::files::writeWhole(path, std::string_view(text));
    if (!st) {
        if (error) *error = st.message();
        return false;
    }
    return true;
}

void reportScene(eng::World& world, JsonObject& out) {
    static const char* const names[] = {"Menu", "BodyShapeEditor", "CreatureEditor", "Game"};
    const int scene = world.activeScene();
    out.set("scene", scene);
    // The range test guards the table, and its 4 must match the number of names: scene 3 gives
    // "Game", while 4 or -1 gives "other".
    out.set("sceneName", scene >= 0 && scene < 4 ? names[scene] : "other");
    out.set("frame", static_cast<double>(world.time().frameCount));
}

}  // namespace diagnostics
