// The text a card carries: a creature's keys as the store keeps them, and the creature's
// record to and from Progress.
#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "content/cards/Base64.hpp"
#include "content/cards/CreatureCard.hpp"

namespace content::cards {

namespace {

// --- writing

std::string escape(std::string_view s) {
    std::string out;
    for (const char ch : s) {
        // As unsigned char, a byte above 0x7f formats as two hex digits; a negative char would
        // format with a minus sign.
        const auto c = static_cast<unsigned char>(ch);
        // Space and newline fail this test as well, so an escaped value stays one word on one
        // line: "A b%" becomes A%20b%25.
        if (c > ' ' && c < 0x7f && c != '%')
            out += ch;
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

// Collects the record as "key type value" lines in call order. Keys go in as given, so they must
// hold no space or newline; of the values only those passed to s are escaped, since numbers need
// none.
struct Writer {
    std::string text;
    void line(std::string_view key, char type, std::string_view value) {
        text += key;
        text += ' ';
        text += type;
        text += ' ';
        text += value;
        text += '\n';
    }
    void i(std::string_view key, int v) { line(key, 'i', std::to_string(v)); }
    // Nine significant digits bring every float back exactly.
    void f(std::string_view key, float v) { line(key, 'f', fmt::format("{:.9g}", v)); }
    void s(std::string_view key, std::string_view v) { line(key, 's', escape(v)); }
};

}  // namespace

// Compares all fields but the skin. Floats must match exactly, so a NaN makes a creature differ
// even from itself, and both lists must agree in length and order.
bool CardCreature::sameRecord(const CardCreature& o) const {
    auto sameAbility = [](const Progress::Ability& a, const Progress::Ability& b) {
        return a.name == b.name && a.level == b.level;
    };
    auto samePart = [](const Progress::ImprovementInfo& a, const Progress::ImprovementInfo& b) {
        return a.name == b.name && a.posX == b.posX && a.posY == b.posY && a.posZ == b.posZ &&
               a.rotZ == b.rotZ && a.copy == b.copy && a.hand == b.hand;
    };
    return points == o.points && mission == o.mission && foodType == o.foodType &&
           textureId == o.textureId && bodyShape == o.bodyShape && colors == o.colors &&
           sameAbility(passiveAbility, o.passiveAbility) &&
           std::equal(abilities.begin(), abilities.end(), o.abilities.begin(), o.abilities.end(),
                      sameAbility) &&
           std::equal(improvementInfos.begin(), improvementInfos.end(), o.improvementInfos.begin(),
                      o.improvementInfos.end(), samePart);
}

// Copies the fields Progress holds at this moment, so the caller fills them first: exportSlot by
// Load, shareFromEditor by TakeImprovements.
CardCreature fromProgress(const Progress::Colors& colors, int textureId, eng::Image skin) {
    CardCreature c;
    c.points = Progress::get().points;
    c.mission = Progress::get().mission;
    c.foodType = Progress::get().foodType;
    c.textureId = textureId;
    c.bodyShape = Progress::get().bodyShape;
    c.abilities = Progress::get().abilities;
    c.passiveAbility = Progress::get().passiveAbility;
    c.improvementInfos = Progress::get().improvementInfos;
    // The colours take the same int packing that writeRecordText uses for c0 and c1, so whatever
    // the packing cannot hold is already gone when the card's picture is drawn.
    c.colors = {Progress::IntToColor32(Progress::Color32ToInt(colors[0])),
                Progress::IntToColor32(Progress::Color32ToInt(colors[1]))};
    c.skin = std::move(skin);
    return c;
}

// Overwrites the record in memory, so importCreature holds a RecordSnapshot round the call.
// Colours, pattern and skin are not set here; they go to SaveWithSkin instead.
void toProgress(const CardCreature& c) {
    Progress::get().points = c.points;
    Progress::get().mission = c.mission;
    Progress::get().foodType = c.foodType;
    Progress::get().bodyShape = c.bodyShape;
    Progress::get().abilities = c.abilities;
    Progress::get().passiveAbility = c.passiveAbility;
    Progress::get().improvementInfos = c.improvementInfos;
}

std::string writeRecordText(const CardCreature& c, std::span<const uint8_t> skinPng) {
    Writer w;
    w.text = fmt::format("{} {}\n", std::string_view(cardKeyword), cardVersion);
    // The count stands ahead of its numbered entries: two abilities give "a i 2", then an0, al0,
    // an1 and al1.
    w.i("a", static_cast<int>(c.abilities.size()));
    for (size_t k = 0; k < c.abilities.size(); ++k) {
        w.s(fmt::format("an{}", k), c.abilities[k].name);
        w.i(fmt::format("al{}", k), c.abilities[k].level);
    }
    // The passive ability shares the prefixes an and al but has no number, which keeps its keys
    // apart from those of the list.
    w.s("an", c.passiveAbility.name);
    w.i("al", c.passiveAbility.level);
    // The array's length is fixed at compile time, so no count is written for it.
    for (size_t k = 0; k < c.bodyShape.size(); ++k)
        w.f(fmt::format("bs{}", k), c.bodyShape[k]);
    w.i("c0", Progress::Color32ToInt(c.colors[0]));
    w.i("c1", Progress::Color32ToInt(c.colors[1]));
    w.i("ft", c.foodType);
    w.i("i", static_cast<int>(c.improvementInfos.size()));
    for (size_t k = 0; k < c.improvementInfos.size(); ++k) {
        const auto& p = c.improvementInfos[k];
        w.s(fmt::format("in{}", k), p.name);
        w.f(fmt::format("ix{}", k), p.posX);
        w.f(fmt::format("iy{}", k), p.posY);
        // As the store keeps them: a zero height or rotation has no key.
        if (p.posZ != 0.0f) w.f(fmt::format("iz{}", k), p.posZ);
        // Negative zero equals 0.0f, so it is left out too.
        if (p.rotZ != 0.0f) w.f(fmt::format("ir{}", k), p.rotZ);
        // There is no type letter for a bool, so both flags are stored as the ints 1 and 0.
        w.i(fmt::format("ic{}", k), p.copy ? 1 : 0);
        w.i(fmt::format("ih{}", k), p.hand ? 1 : 0);
    }
    w.i("t", c.textureId);
    w.i("pt", c.points);
    w.i("ms", c.mission);
    // Base64 has no character that escape would change, so the skin is appended directly, with the
    // word png where other lines have a type letter.
    if (!skinPng.empty()) w.text += "skin png " + base64Encode(skinPng) + "\n";
    return w.text;
}

}  // namespace content::cards
