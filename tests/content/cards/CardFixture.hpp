#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "content/cards/CardPicture.hpp"
#include "content/cards/CardTransfer.hpp"
#include "content/cards/CreatureCard.hpp"
#include "content/creature/SkinPatterns.hpp"
#include "editor/SkinPaint.hpp"
#include "tests/record/RecordFixture.hpp"

// A data folder with its store, and the creature the card tests carry about: some of
// everything the record holds, a claw held by a hand among them.
struct CardFixture : RecordFixture {
    static content::cards::CardCreature sample() {
        content::cards::CardCreature c;
        c.points = 7;
        c.mission = 12;
        c.foodType = 1;
        c.textureId = 2;
        c.bodyShape = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.1f, 1.2f, 1.3f};
        c.abilities = {{"Claw", 2}, {"Sonar", 1}};
        c.passiveAbility = {"Swimming", 1};
        c.improvementInfos = {{"Normal", 0.3f, -0.2f, 0.1f, 30.0f, true, 0, false},
                              {"Hand", 0.41f, 0.52f, 0.0f, 0.0f, true, 0, true},
                              {"Claw", 0.0f, 0.0f, 0.0f, 0.0f, true, 0, false},
                              {"Eye", 0.1f, 0.83f, 0.05f, 0.0f, false, 0, false}};
        c.colors = {eng::Color32{200, 40, 90, 255}, eng::Color32{30, 220, 120, 255}};
        c.skin = painted(c.textureId, c.colors);
        return c;
    }
    static eng::Image painted(int pattern, const Progress::Colors& colors) {
        eng::Texture t(content::skinSide, content::skinSide);
        SkinPaint::RecolorTexture(*content::skinPatterns()[static_cast<size_t>(pattern)], colors,
                                  t);
        return {t.width(), t.height(), t.rgbaTopDown()};
    }
    // Stores the creature in slot `slot` as the editor's finish does.
    void keep(const content::cards::CardCreature& c, int slot) {
        Progress::get().id = slot;
        content::cards::toProgress(c);
        ASSERT_TRUE(Progress::get().SaveWithSkin(c.colors, c.textureId, c.skin));
    }
    // The creature of a stored slot, its skin as its file holds it.
    content::cards::CardCreature loaded(int slot) const {
        Progress::get().id = slot;
        Progress::get().Load();
        auto skinFile = eng::png::load(skin(slot));
        return content::cards::fromProgress(Progress::get().LoadColors(),
                                            Progress::get().LoadOtherEditorChanges(),
                                            skinFile ? skinFile.value() : eng::Image{});
    }
    // Every key with its type and value, and every file with its bytes: what "unchanged" means.
    std::map<std::string, std::string> everything() const {
        std::map<std::string, std::string> out;
        for (const std::string& k : store->keys())
            out["key " + k] = std::to_string(static_cast<int>(store->typeOf(k))) + ":" +
                              store->getString(k) + std::to_string(store->getInt(k)) +
                              std::to_string(store->getFloat(k));
        for (auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().filename().string().rfind("store.db", 0))
                out["file " + entry.path().filename().string()] = read(entry.path().string());
        return out;
    }
    // A card picture small enough for files the tests write.
    static eng::Image smallPicture() { return {4, 5, std::vector<uint8_t>(4 * 5 * 4, 200)}; }
};
