#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Engine.hpp"
#include "engine/storage/Png.hpp"
#include "engine/storage/Result.hpp"
#include "record/Progress.hpp"

// A creature card: a PNG picture anyone can look at that also carries one creature, its record
// and its skin, in a compressed text chunk of its own. The chunk's text is a version line and
// then one stored key a line, named and typed as the store keeps them (without the slot
// number), so a card is the slot it came from:
//
//   hatchling-creature 1
//   a i 2
//   an0 s Running
//   ix0 f -0.3
//   ...
//   skin png <the skin as a base64 PNG>
//
// Strings escape every byte outside '!'..'~' and '%' itself as %XX. A card is outside input:
// reading checks every key for its type and range (see readRecordText) and refuses what cannot
// be a creature.
namespace content::cards {

// The format written now. Readers take this and every earlier version.
inline constexpr int cardVersion = 1;
// The text chunk's keyword.
inline constexpr const char* cardKeyword = "hatchling-creature";
// Larger files are refused before a byte is read.
inline constexpr size_t maxCardBytes = 8u << 20;
// The longest record text a card may unpack to.
inline constexpr size_t maxRecordText = 4u << 20;
// Caps on what one card may bring: body-part entries (the editor's catalogue has 21 kinds,
// a creature rarely a dozen pairs), points and the number of creatures kept.
inline constexpr int maxCardParts = 64;
inline constexpr int maxCardPoints = 99999;
inline constexpr int maxCreatures = 100;
// A card's picture is about 512 x 640; anything above this a side is not one of ours.
inline constexpr int maxCardSide = 2048;

// One creature as a card carries it: the record's stored fields, colours, pattern and skin.
struct CardCreature {
    int points = 0;
    int mission = 0;
    int foodType = 0;
    int textureId = 0;
    std::array<float, Engine::bonesInSkieleton> bodyShape{};
    std::vector<Progress::Ability> abilities;
    Progress::Ability passiveAbility{"", 0};
    std::vector<Progress::ImprovementInfo> improvementInfos;
    Progress::Colors colors{};
    // 512 x 512, or empty when the card's skin could not be used: the importer paints one
    // from the pattern and colours then.
    eng::Image skin;

    bool sameRecord(const CardCreature& other) const;
};

// The record in memory (Progress) with these colours, pattern and skin.
CardCreature fromProgress(const Progress::Colors& colors, int textureId, eng::Image skin);
// Puts the card's record into Progress's fields (the slot number is left alone).
void toProgress(const CardCreature& creature);

// The chunk's text for a creature; skinPng is its skin's PNG file (empty: no skin line).
std::string writeRecordText(const CardCreature& creature, std::span<const uint8_t> skinPng);

// What reading a card's text gave: the creature, or why there is none. notes lists what was
// dropped or corrected on the way (unknown names, values out of range), for the log.
struct RecordRead {
    bool ok = false;
    CardCreature creature;
    std::string error;
    std::vector<std::string> notes;
};
// Every key is checked as the loader checks a damaged store: a key of the wrong type reads as
// absent, counts outside their bounds read as empty lists, abilities and parts the catalogue
// does not know are dropped (a holder with its held part, a held part without a holder), every
// number is brought into its range, and a skin that is not a 512 x 512 PNG is left empty.
// Refused: a text without the version line, a newer version, and one with no creature ("a").
RecordRead readRecordText(std::string_view text);

// The card file: the picture with the creature's text chunk.
eng::Result<std::vector<uint8_t>> encodeCard(const eng::Image& picture,
                                             const CardCreature& creature);
// A picture with any text under the card's keyword: encodeCard's last step, and how tests and
// the fuzzer's seeds make cards of other versions or damaged ones.
eng::Result<std::vector<uint8_t>> encodeCardText(const eng::Image& picture, std::string_view text);
// The creature a card file carries. Refused with a message for the player: not a whole PNG,
// no creature chunk, a newer version, a damaged record.
eng::Result<CardCreature> decodeCard(std::span<const uint8_t> bytes);
// The same from a file, refused when it is larger than maxCardBytes before it is read.
eng::Result<CardCreature> readCardFile(const std::string& path);

}  // namespace content::cards
