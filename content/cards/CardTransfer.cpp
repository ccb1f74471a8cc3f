/*
 * Moves creatures between card files, the store and the record in memory. Inward, importCard
 * decodes a file and importCreature saves the result as a new slot; outward, exportSlot loads a
 * slot, copies it into a CardCreature and hands that to writeCard, which draws, encodes and writes
 * it. Both directions borrow the single Progress record by pointing its id at the slot, with a
 * RecordSnapshot in an inner block to put the earlier fields back when the block ends. Failures
 * come back as a Transfer with ok false and a message.
 */
#include "content/cards/CardTransfer.hpp"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "content/cards/CardPicture.hpp"
#include "content/cards/RecordSnapshot.hpp"
#include "content/creature/CreatureSkin.hpp"
#include "content/creature/SkinPatterns.hpp"
#include "core/Info.hpp"
#include "editor/SkinPaint.hpp"
#include "engine/platform/Folders.hpp"
#include "engine/storage/Files.hpp"

namespace content::cards {

namespace {

eng::Image paintedSkin(const CardCreature& c) {
    eng::Texture texture(skinSide, Info::textureHeight);
    // A pattern number outside the table, such as -1 or skinPatternCount, becomes 0 before it is
    // used as an index.
    const int pattern = c.textureId >= 0 && c.textureId < skinPatternCount ? c.textureId : 0;
    SkinPaint::RecolorTexture(*skinPatterns()[static_cast<size_t>(pattern)], c.colors, texture);
    return {texture.width(), texture.height(), texture.rgbaTopDown()};
}

}  // namespace

int storedCreatures() {
    int n = 0;
    // Counting stops at the first slot without an "a" key, so the slots must have no gaps: with
    // 0a, 1a and 3a stored the result is 2.
    while (Progress::get().store().hasKey(std::to_string(n) + "a"))
        ++n;
    return n;
}

Transfer importCreature(CardCreature c) {
    Transfer out;
    // Slots count from 0, so the number of creatures is also the index of the first free slot.
    const int slot = storedCreatures();
    if (slot >= maxCreatures) {
        out.message = fmt::format(
            "There is no room for another creature: you keep {} already. Remove one first.",
            maxCreatures);
        return out;
    }
    // The byte count, four for each pixel, is checked along with the sides, so an image whose
    // pixels do not fill its stated size is repainted too.
    if (c.skin.width != skinSide || c.skin.height != Info::textureHeight ||
        c.skin.rgba.size() != size_t(skinSide) * Info::textureHeight * 4)
        c.skin = paintedSkin(c);
    bool saved = false;
    {
        // Must be made before id and the fields change; it restores them at the closing brace
        // whether or not the save worked.
        RecordSnapshot keep;
        Progress::get().id = slot;
        toProgress(c);
        saved = Progress::get().SaveWithSkin(c.colors, c.textureId, c.skin);
    }
    if (!saved) {
        out.message = "The creature could not be saved.";
        return out;
    }
    Progress::get().BackUp();
    out.ok = true;
    out.slot = slot;
    out.message = "A new creature joined your gallery.";
    spdlog::info("card: creature brought into slot {}", slot);
    return out;
}

Transfer importCard(const std::string& path) {
    auto card = readCardFile(path);
    if (!card) {
        spdlog::warn("card {}: {}", path, card.message());
        return {false, -1, {}, card.message()};
    }
    Transfer out = importCreature(std::move(card).value());
    out.path = path;
    return out;
}

Transfer writeCard(const CardCreature& c, const std::string& path, const PortraitMaker& portrait) {
    Transfer out;
    out.path = path;
    std::optional<eng::Image> picture;
    if (portrait) picture = portrait(c);
    const eng::Image card = drawCard(c, picture ? &*picture : nullptr);
    // Encoding comes before the folder is made, so a card that cannot be encoded leaves the disk
    // untouched.
    auto bytes = encodeCard(card, c);
    if (!bytes) {
        out.message = "The card could not be made: " + bytes.message();
        return out;
    }
    const std::string folder = eng::files::folderOf(path);
    if (std::string error = eng::createPrivateFolder(folder); !error.empty()) {
        out.message = "The card could not be written: " + error;
        return out;
    }
    if (eng::Status written = eng::files::writeWhole(path, bytes.value()); !written) {
        out.message = "The card could not be written: " + written.message();
        return out;
    }
    out.ok = true;
    out.message = "Card saved: " + path;
    spdlog::info("card: written to {}", path);
    return out;
}

Transfer exportSlot(int slot, const std::string& path, const PortraitMaker& portrait) {
    // Tests the same key that storedCreatures counts by, before the record in memory is touched.
    if (slot < 0 || !Progress::get().store().hasKey(std::to_string(slot) + "a"))
        return {false, slot, path, fmt::format("There is no creature in slot {}.", slot)};
    CardCreature c;
    {
        RecordSnapshot keep;
        // Load depends on id, so the slot is set first.
        Progress::get().id = slot;
        Progress::get().Load();
        const CreatureSkin skin = loadCreatureSkin();
        eng::Image image{skin.texture->width(), skin.texture->height(),
                         skin.texture->rgbaTopDown()};
        c = fromProgress(Progress::get().LoadColors(), Progress::get().LoadOtherEditorChanges(),
                         std::move(image));
        if (c.textureId < 0 || c.textureId >= skinPatternCount) c.textureId = 0;
    }
    // The record is already back here; writeCard needs only the copy in c.
    Transfer out = writeCard(c, path, portrait);
    out.slot = slot;
    return out;
}

std::string newCardPath(int slot, int mission) {
    const std::string folder = Info::get().path + "cards/";
    // Players' numbers start at 1: slot 2 with mission 0 gives creature-3-stage-1.png, and if that
    // exists, creature-3-stage-1-2.png is tried next.
    const std::string stem = fmt::format("{}creature-{}-stage-{}", folder, slot + 1, mission + 1);
    std::string path = stem + ".png";
    for (int n = 2; eng::files::exists(path) && n < 100000; ++n)
        path = fmt::format("{}-{}.png", stem, n);
    return path;
}

}  // namespace content::cards
