// Reading the text a card carries, with every check a damaged store gets, since a card can
// come from anywhere.
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "content/cards/Base64.hpp"
#include "content/cards/CreatureCard.hpp"
#include "content/creature/SkinPatterns.hpp"
#include "core/Info.hpp"
#include "editor/EditorImprovement.hpp"
#include "editor/MySlider.hpp"

namespace content::cards {

namespace {

// Positions of parts lie well within the body's reach; rotations are degrees.
constexpr float maxPosition = 10.0f;

// --- reading

struct Value {
    char type = 0;  // 'i', 'f', 's'
    // Only the field that type names is filled; the others keep their defaults, so type has to be
    // checked before a field is read, as Keys::find does.
    int i = 0;
    float f = 0;
    std::string s;
};

// Turns %XX back into the byte it stands for: "%41" becomes "A". A cut-off or non-hex escape fails
// the whole string rather than passing through as it is.
std::optional<std::string> unescape(std::string_view s) {
    std::string out;
    for (size_t k = 0; k < s.size(); ++k) {
        if (s[k] != '%') {
            out += s[k];
            continue;
        }
        if (k + 2 >= s.size()) return std::nullopt;
        unsigned v = 0;
        // Both digits must be used up: for "%4g" the parse stops after the 4, r.ptr falls short of
        // the end, and the string is refused.
        const auto r = std::from_chars(s.data() + k + 1, s.data() + k + 3, v, 16);
        if (r.ec != std::errc() || r.ptr != s.data() + k + 3) return std::nullopt;
        out += static_cast<char>(v);
        k += 2;
    }
    return out;
}

// The lines are views into text, which must outlive them. Empty lines in the middle are kept, so
// that line numbers in the notes stay right, but a final newline adds no extra line.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The stored keys of a card, the way the store holds them: a key of another type than asked
// for reads as absent.
class Keys {
public:
    std::map<std::string, Value, std::less<>> values;
    // Borrowed, not owned. It must be set before parsing or reading, because notes are written
    // through it without a check.
    std::vector<std::string>* notes = nullptr;

    const Value* find(std::string_view key, char type) const {
        // An absent key returns null silently and a mistyped one leaves a note. The pointer refers
        // into values and holds as long as that entry does.
        auto it = values.find(key);
        if (it == values.end()) return nullptr;
        if (it->second.type != type) {
            notes->push_back(fmt::format("key {} has another type; read as absent", key));
            return nullptr;
        }
        return &it->second;
    }
    // Counts a key of whatever type, unlike find.
    bool has(std::string_view key) const { return values.count(key) != 0; }
    // An absent key and a stored 0 look the same here; a caller that must tell them apart uses
    // find or has.
    int getInt(std::string_view key) const {
        const Value* v = find(key, 'i');
        return v ? v->i : 0;
    }
    float getFloat(std::string_view key) const {
        const Value* v = find(key, 'f');
        return v ? v->f : 0.0f;
    }
    std::string getString(std::string_view key) const {
        const Value* v = find(key, 's');
        return v ? v->s : std::string();
    }
    // A list length as the loader takes one: negative or absurd reads as an empty list.
    int count(std::string_view key, int cap) const {
        // There are two limits: a count beyond the store's own maximum is taken as damage and
        // gives nothing, while one between cap and that maximum still gives its first cap entries.
        const int n = getInt(key);
        if (n < 0 || n > Progress::maxStoredCount) {
            notes->push_back(fmt::format("count {} of {} read as an empty list", n, key));
            return 0;
        }
        if (n > cap) notes->push_back(fmt::format("only the first {} of {} {} kept", cap, n, key));
        return std::min(n, cap);
    }
};

// Brings v into lo..hi and notes the change: 7 in 0..4 becomes 4. lo must not be above hi, as
// std::clamp requires.
int clampNoted(int v, int lo, int hi, std::string_view what, std::vector<std::string>& notes) {
    if (v >= lo && v <= hi) return v;
    const int c = std::clamp(v, lo, hi);
    notes.push_back(fmt::format("{} {} brought to {}", what, v, c));
    return c;
}

float finiteWithin(float v, float limit, std::string_view what, std::vector<std::string>& notes) {
    // This has to come before the range check: from_chars accepts "nan" and "inf" as floats, and
    // std::clamp would let a NaN through.
    if (!std::isfinite(v)) {
        notes.push_back(fmt::format("{} is not a number; read as 0", what));
        return 0.0f;
    }
    if (std::fabs(v) <= limit) return v;
    notes.push_back(fmt::format("{} {} brought within {}", what, v, limit));
    return std::clamp(v, -limit, limit);
}

// Parses "key type value" lines into keys; a line that does not parse is skipped (noted).
void parseLines(const std::vector<std::string_view>& lines, Keys& keys, std::string& skinText) {
    for (size_t n = 1; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        if (line.empty()) continue;
        const size_t a = line.find(' ');
        // Without a first space there can be no second, so testing b alone covers both cases.
        const size_t b = a == std::string_view::npos ? a : line.find(' ', a + 1);
        if (b == std::string_view::npos || a == 0) {
            keys.notes->push_back(fmt::format("line {} is not a key; skipped", n + 1));
            continue;
        }
        // "bs0 f 1.5" splits into bs0, f and 1.5. The value runs to the end of the line, so it may
        // contain spaces or be empty, and an empty one is valid for a string.
        const std::string_view key = line.substr(0, a), type = line.substr(a + 1, b - a - 1),
                               raw = line.substr(b + 1);
        // The skin's text is kept outside the map, so has cannot see it and it needs a test of its
        // own. A key whose first value was unreadable was never stored, so a later line may still
        // supply it.
        if (keys.has(key) || (key == "skin" && !skinText.empty())) {
            keys.notes->push_back(fmt::format("key {} given twice; the first kept", key));
            continue;
        }
        Value v;
        bool parsed = false;
        if (type == "i") {
            v.type = 'i';
            const auto r = std::from_chars(raw.data(), raw.data() + raw.size(), v.i);
            // The whole text must be the number: "12x" leaves characters over and is refused, and
            // a value too large for an int sets r.ec.
            parsed = r.ec == std::errc() && r.ptr == raw.data() + raw.size();
        } else if (type == "f") {
            v.type = 'f';
            const auto r = std::from_chars(raw.data(), raw.data() + raw.size(), v.f);
            parsed = r.ec == std::errc() && r.ptr == raw.data() + raw.size();
        } else if (type == "s") {
            v.type = 's';
            if (auto s = unescape(raw)) {
                v.s = std::move(*s);
                parsed = true;
            }
        } else if (type == "png" && key == "skin") {
            // Kept still encoded; readSkin decodes it once the rest of the creature has been read.
            skinText = std::string(raw);
            continue;
        }
        // An unknown type ends up here too, since no branch above has set parsed.
        if (!parsed) {
            keys.notes->push_back(fmt::format("key {} holds no readable value; skipped", key));
            continue;
        }
        keys.values.emplace(std::string(key), std::move(v));
    }
}

void readAbilities(const Keys& keys, const EditorImprovement::Catalogue& catalogue, CardCreature& c,
                   std::vector<std::string>& notes) {
    const int count = keys.count("a", Progress::maxStoredCount);
    for (int k = 0; k < count; ++k) {
        const std::string name = keys.getString(fmt::format("an{}", k));
        const auto info = EditorImprovement::Find(catalogue, name);
        // A passive ability is refused among the buttons; it has its own unnumbered keys, an and
        // al, read below.
        if (!info || !info->IsAbility() || info->passive) {
            notes.push_back(fmt::format("no ability named '{}'; dropped", name));
            continue;
        }
        const bool owned = std::any_of(c.abilities.begin(), c.abilities.end(),
                                       [&](const Progress::Ability& a) { return a.name == name; });
        if (owned) {
            notes.push_back(fmt::format("ability '{}' owned twice; the second dropped", name));
            continue;
        }
        // Tested after the name and the duplicate, so entries dropped for those reasons use up no
        // button.
        if (static_cast<int>(c.abilities.size()) == Engine::amountOfAbilities) {
            notes.push_back(fmt::format("ability '{}' beyond the four buttons; dropped", name));
            continue;
        }
        // Read by the record's index k, not by the place in c.abilities, which falls behind once
        // an entry is dropped: if an0 is unknown, an1 becomes the first ability and still takes
        // its level from al1.
        const int level = keys.getInt(fmt::format("al{}", k));
        c.abilities.emplace_back(name, clampNoted(level, 0, info->MaxLevel(), "level", notes));
    }
    const std::string passive = keys.getString("an");
    const auto info = EditorImprovement::Find(catalogue, passive);
    // An empty name leaves no note. A name that is unknown or not passive does, and passiveAbility
    // then stays as it was.
    if (!passive.empty() && (!info || !info->passive)) {
        notes.push_back(fmt::format("no passive ability named '{}'; dropped", passive));
    } else if (info) {
        c.passiveAbility = {
            passive, clampNoted(keys.getInt("al"), 0, info->MaxLevel(), "passive level", notes)};
    }
}

// Parts the catalogue knows, with what holds what kept consistent: a holder that is dropped
// takes its held part along, a part that must be held is dropped without a holder before it,
// and a holder whose next part is gone, or is no part to hold, holds nothing.
void readParts(const Keys& keys, const EditorImprovement::Catalogue& catalogue, CardCreature& c,
               std::vector<std::string>& notes) {
    // Works in two passes: the first reads all entries into all and kinds, which share their
    // indices, and the second settles who holds what, for which it must look at the entry after
    // the current one.
    const int count = keys.count("i", maxCardParts);
    std::vector<Progress::ImprovementInfo> all;
    std::vector<EditorImprovement::InfoPtr> kinds;
    for (int k = 0; k < count; ++k) {
        Progress::ImprovementInfo p;
        p.name = keys.getString(fmt::format("in{}", k));
        p.posX = finiteWithin(keys.getFloat(fmt::format("ix{}", k)), maxPosition, "x", notes);
        p.posY = finiteWithin(keys.getFloat(fmt::format("iy{}", k)), maxPosition, "y", notes);
        p.posZ = finiteWithin(keys.getFloat(fmt::format("iz{}", k)), maxPosition, "z", notes);
        float r = finiteWithin(keys.getFloat(fmt::format("ir{}", k)), 1e6f, "rotation", notes);
        // Wraps any angle into 0..360: -90 becomes 270 and 370 becomes 10. The outer fmod also
        // turns a sum of exactly 360 back into 0.
        if (r < 0 || r >= 360) r = std::fmod(std::fmod(r, 360.0f) + 360.0f, 360.0f);
        p.rotZ = r >= 360.0f ? 0.0f : r;
        p.copy = keys.getInt(fmt::format("ic{}", k)) != 0;
        p.hand = keys.getInt(fmt::format("ih{}", k)) != 0;
        all.push_back(std::move(p));
        kinds.push_back(EditorImprovement::Find(catalogue, all.back().name));
    }
    bool heldByPrevious = false;  // the last kept part holds the next entry
    std::string holderName;
    // Say A has hand set, B may be held by A, and C stands free. A is kept and marks the next
    // entry as held, B finds A's name among its parents and stays, and C follows as a free part.
    // If B is unknown and has no hand set, A's hand is cleared and C is still kept.
    for (size_t k = 0; k < all.size(); ++k) {
        Progress::ImprovementInfo& p = all[k];
        const auto& kind = kinds[k];
        const bool wasHeld = heldByPrevious;
        // Cleared up front so that the paths which drop an entry leave no holder for the next one.
        heldByPrevious = false;
        bool keep = kind != nullptr;
        if (!keep) notes.push_back(fmt::format("no body part named '{}'; dropped", p.name));
        if (keep && !kind->parents.empty()) {
            keep = wasHeld && std::find(kind->parents.begin(), kind->parents.end(), holderName) !=
                                  kind->parents.end();
            if (!keep) notes.push_back(fmt::format("part '{}' has no holder; dropped", p.name));
        }
        if (!keep) {
            // wasHeld means the entry just before was kept, so back() is the holder; its hand must
            // not point at a part that is gone.
            if (wasHeld && !c.improvementInfos.empty()) c.improvementInfos.back().hand = false;
            if (p.hand && k + 1 < all.size()) {
                notes.push_back(fmt::format("part '{}' dropped with its holder", all[k + 1].name));
                // Steps over the held part altogether, so the entry after it is judged as one
                // without a holder.
                ++k;
            }
            continue;
        }
        // What a holder holds is a part made to be held by it; anything else stands free.
        if (wasHeld && kind->parents.empty())
            c.improvementInfos.back().hand = false;
        else if (wasHeld)
            p.hand = false;  // a held part holds nothing further
        // The last entry has nothing after it to hold.
        if (p.hand && k + 1 == all.size()) p.hand = false;
        heldByPrevious = p.hand;
        // The name has to be copied before the move below empties p.
        holderName = p.name;
        c.improvementInfos.push_back(std::move(p));
    }
    if (heldByPrevious && !c.improvementInfos.empty()) c.improvementInfos.back().hand = false;
}

// No failure here rejects the card: each leaves a note and c.skin untouched, and the skin can then
// be painted from the pattern and colours, as dress in CardPortrait.cpp does.
void readSkin(const std::string& text, CardCreature& c, std::vector<std::string>& notes) {
    if (text.empty()) {
        notes.push_back("the card has no skin; it is painted from the colours");
        return;
    }
    auto bytes = base64Decode(text);
    if (!bytes) {
        notes.push_back("the card's skin is not base64; it is painted from the colours");
        return;
    }
    auto image = eng::png::decode(*bytes);
    if (!image) {
        notes.push_back("the card's skin: " + image.message() + "; it is painted again");
        return;
    }
    // The size must match the texture that dress creates for the creature, skinSide by
    // Info::textureHeight.
    if (image->width != skinSide || image->height != Info::textureHeight) {
        notes.push_back(fmt::format("the card's skin is {} x {}; it is painted again", image->width,
                                    image->height));
        return;
    }
    c.skin = std::move(image).value();
}

}  // namespace

// Fails with an error only for a bad header, a newer version or a missing ability count; other
// damage is repaired or dropped and listed in notes. ok is set at the very end, so an early return
// never reports success.
RecordRead readRecordText(std::string_view text) {
    RecordRead out;
    const std::vector<std::string_view> lines = splitLines(text);
    const std::string_view first = lines.empty() ? std::string_view{} : lines[0];
    int version = 0;
    const std::string_view header = cardKeyword;
    // Asks for the keyword, one space and at least one more character, so a longer word that
    // merely begins with the keyword is refused and number below is never empty.
    if (first.size() <= header.size() + 1 || first.substr(0, header.size()) != header ||
        first[header.size()] != ' ') {
        out.error = "The creature in this card is damaged.";
        return out;
    }
    const std::string_view number = first.substr(header.size() + 1);
    const auto r = std::from_chars(number.data(), number.data() + number.size(), version);
    if (r.ec != std::errc() || r.ptr != number.data() + number.size() || version < 1) {
        out.error = "The creature in this card is damaged.";
        return out;
    }
    if (version > cardVersion) {
        out.error =
            "This card was made by a newer version of Hatchling; update the game to "
            "bring its creature in.";
        return out;
    }
    // Version 1 is the first; later versions read their older cards here.
    Keys keys;
    // From here on, notes from keys and from the readers land in the same list, in reading order.
    keys.notes = &out.notes;
    std::string skinText;
    parseLines(lines, keys, skinText);
    // The ability count marks that a creature is present at all; a count of 0 still passes,
    // because only the key and its type are tested.
    if (keys.find("a", 'i') == nullptr) {
        out.error = "This card holds no creature.";
        return out;
    }

    CardCreature& c = out.creature;
    const EditorImprovement::Catalogue catalogue = EditorImprovement::Get();
    readAbilities(keys, catalogue, c, out.notes);
    for (int k = 0; k < Engine::bonesInSkieleton; ++k) {
        const std::string key = fmt::format("bs{}", k);
        float v = keys.getFloat(key);
        if (!std::isfinite(v) || v < MySlider::minValue || v > MySlider::maxValue) {
            // A finite width that is present goes to the nearest end of the slider's range. An
            // absent one reads as 0 and, if that is out of range, becomes the neutral 1 instead.
            const float fixed = std::isfinite(v) && keys.has(key)
                                    ? std::clamp(v, MySlider::minValue, MySlider::maxValue)
                                    : 1.0f;
            out.notes.push_back(fmt::format("bone {} width {} read as {}", k, v, fixed));
            v = fixed;
        }
        c.bodyShape[static_cast<size_t>(k)] = v;
    }
    c.colors = {Progress::IntToColor32(keys.getInt("c0")),
                Progress::IntToColor32(keys.getInt("c1"))};
    c.foodType = keys.getInt("ft");
    if (c.foodType != 0 && c.foodType != 1) {
        out.notes.push_back(fmt::format("food type {} read as meat", c.foodType));
        c.foodType = 0;
    }
    readParts(keys, catalogue, c, out.notes);
    c.textureId = keys.getInt("t");
    // Checked even when the card brings its own skin, because the pattern is what gets painted if
    // that skin cannot be used.
    if (c.textureId < 0 || c.textureId >= skinPatternCount) {
        out.notes.push_back(fmt::format("pattern {} read as the first", c.textureId));
        c.textureId = 0;
    }
    c.points = clampNoted(keys.getInt("pt"), 0, maxCardPoints, "points", out.notes);
    // The stage is an index, so the highest one allowed is one below the number of levels.
    c.mission = clampNoted(keys.getInt("ms"), 0, Engine::amountOfLevels - 1, "stage", out.notes);
    readSkin(skinText, c, out.notes);
    out.ok = true;
    return out;
}

}  // namespace content::cards
