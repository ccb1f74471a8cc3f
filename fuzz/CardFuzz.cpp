// Any bytes as a creature card (a file anyone may hand the player): reading gives a refusal or a
// creature whose every value lies in its range, and a creature that was read writes and reads
// back as itself.
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "content/cards/CreatureCard.hpp"
#include "content/creature/SkinPatterns.hpp"
#include "core/Info.hpp"
#include "editor/EditorImprovement.hpp"
#include "editor/MySlider.hpp"
#include "fuzz/FuzzSupport.hpp"

namespace {

// The creature's text mutated instead of the file's bytes: the text chunk is inflated, mutated,
// deflated and put back whole, checksum and all. Returns the new size, or 0 when the input has
// no creature chunk or the result would not fit.
size_t mutateText(uint8_t* data, size_t size, size_t maxSize);

}  // namespace

// Most inputs get their creature's text mutated, since a checksum or a deflate stream that a
// byte flip breaks stops the reader long before the record; the rest get their bytes mutated,
// with checksums written anew for most of them.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    return fuzz::mutateChunks(data, size, maxSize, seed, seed % 4 != 0, mutateText);
}

FUZZ_QUIET_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace content::cards;
    auto card = decodeCard(std::span<const uint8_t>(data, size));
    if (!card) {
        FUZZ_CHECK(!card.message().empty());
        return 0;
    }
    const CardCreature& c = card.value();
    static const EditorImprovement::Catalogue catalogue = EditorImprovement::Get();
    FUZZ_CHECK(c.abilities.size() <= size_t(Engine::amountOfAbilities));
    for (const auto& a : c.abilities) {
        const auto info = EditorImprovement::Find(catalogue, a.name);
        FUZZ_CHECK(info && info->IsAbility() && !info->passive);
        FUZZ_CHECK(a.level >= 0 && a.level <= info->MaxLevel());
    }
    if (!c.passiveAbility.name.empty()) {
        const auto info = EditorImprovement::Find(catalogue, c.passiveAbility.name);
        FUZZ_CHECK(info && info->passive);
    }
    FUZZ_CHECK(c.improvementInfos.size() <= size_t(maxCardParts));
    for (size_t k = 0; k < c.improvementInfos.size(); ++k) {
        const auto& p = c.improvementInfos[k];
        FUZZ_CHECK(EditorImprovement::Find(catalogue, p.name) != nullptr);
        for (float v : {p.posX, p.posY, p.posZ})
            FUZZ_CHECK(std::isfinite(v) && std::fabs(v) <= 10.0f);
        FUZZ_CHECK(p.rotZ >= 0.0f && p.rotZ < 360.0f);
        FUZZ_CHECK(!p.hand || k + 1 < c.improvementInfos.size());
    }
    for (float w : c.bodyShape)
        FUZZ_CHECK(w >= MySlider::minValue && w <= MySlider::maxValue);
    FUZZ_CHECK(c.mission >= 0 && c.mission < Engine::amountOfLevels);
    FUZZ_CHECK(c.points >= 0 && c.points <= maxCardPoints);
    FUZZ_CHECK(c.foodType == 0 || c.foodType == 1);
    FUZZ_CHECK(c.textureId >= 0 && c.textureId < content::skinPatternCount);
    FUZZ_CHECK(c.skin.rgba.empty() ||
               (c.skin.width == content::skinSide && c.skin.height == Info::textureHeight &&
                c.skin.rgba.size() == size_t(c.skin.width) * c.skin.height * 4));

    // What was read is a creature as the game writes one: it reads back unchanged.
    const RecordRead again = readRecordText(writeRecordText(c, {}));
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(again.creature.sameRecord(c));
    return 0;
}

namespace {

size_t mutateText(uint8_t* data, size_t size, size_t maxSize) {
    size_t at = 8;
    while (at + 12 <= size) {
        const uint32_t length = fuzz::readBigEndian(data + at);
        if (length > size - at - 12) return 0;
        const uint8_t* body = data + at + 8;
        const size_t keyword = std::strlen(content::cards::cardKeyword);
        if (std::memcmp(data + at + 4, "zTXt", 4) == 0 && length > keyword + 2 &&
            std::memcmp(body, content::cards::cardKeyword, keyword) == 0 && body[keyword] == 0)
            break;
        at += 12 + size_t(length);
    }
    if (at + 12 > size) return 0;
    const uint32_t length = fuzz::readBigEndian(data + at);
    const size_t head = std::strlen(content::cards::cardKeyword) + 2;  // keyword, 0, method
    const uint8_t* compressed = data + at + 8 + head;

    constexpr size_t maxText = 1 << 18;
    std::vector<uint8_t> text(maxText);
    uLongf textSize = maxText;
    if (uncompress(text.data(), &textSize, compressed, uLong(length - head)) != Z_OK) return 0;
    textSize = LLVMFuzzerMutate(text.data(), textSize, maxText);

    std::vector<uint8_t> packed(compressBound(textSize));
    uLongf packedSize = packed.size();
    if (compress(packed.data(), &packedSize, text.data(), textSize) != Z_OK) return 0;
    std::vector<uint8_t> chunk(data + at + 4, data + at + 8 + head);  // type, keyword, method
    chunk.insert(chunk.end(), packed.begin(), packed.begin() + long(packedSize));

    const size_t oldEnd = at + 12 + length;
    const size_t newSize = at + 8 + chunk.size() + (size - oldEnd);
    if (newSize > maxSize) return 0;
    std::vector<uint8_t> out(data, data + at);
    out.resize(at + 4);
    fuzz::writeBigEndian(out.data() + at, uint32_t(chunk.size() - 4));
    out.insert(out.end(), chunk.begin(), chunk.end());
    out.resize(out.size() + 4);
    fuzz::writeBigEndian(out.data() + out.size() - 4,
                         uint32_t(crc32(0L, chunk.data(), uInt(chunk.size()))));
    out.insert(out.end(), data + oldEnd, data + size);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}

}  // namespace
