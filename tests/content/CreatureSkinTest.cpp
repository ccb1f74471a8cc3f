/*
 * Checks where a creature's skin texture comes from and which creature it ends up on.
 * loadCreatureSkin takes the slot's PNG when it is usable, and otherwise paints one from the
 * colours and pattern in the record. The fixture therefore points Info at a scratch folder and
 * Progress at an in-memory store, and tests vary the file or the record before loading. The last
 * test puts a loaded skin on one of two creatures and looks for leaks to the other and to the
 * template.
 */
#include <unistd.h>
#include <filesystem>
#include <functional>

#include "content/creature/CreatureSkin.hpp"
#include "content/creature/SkinPatterns.hpp"
#include "editor/SkinPaint.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/Png.hpp"
#include "record/Progress.hpp"
#include "tests/content/CreatureContentFixture.hpp"
#include "tests/support/Scratch.hpp"

namespace {

namespace fs = std::filesystem;
using eng::Color32;

// The two colours differ in red, green and blue, so using one in place of the other changes the
// painted pixels.
const Progress::Colors colors{Color32{200, 40, 90, 255}, Color32{30, 220, 120, 255}};

// Slot 3 of an in-memory record with its colours and pattern saved, and its skin file's place in
// a folder of its own.
class CreatureSkinTest : public CreatureContentTest {
protected:
    // The base constructor has already reset the session, so these settings come after it. The
    // store and slot id are set before the two saves, which depend on them.
    CreatureSkinTest() {
        folder = hatchling::test::scratch();
        Info::get().path = folder.string() + "/";
        store = eng::KeyValueStore::openInMemory();
        Progress::get().UseStore(store.get());
        Progress::get().id = 3;
        Progress::get().SaveColors(colors);
        Progress::get().SaveOtherEditorChanges(2);
    }
    // Runs before the base destructor and before the members go, so Progress drops its raw pointer
    // while the store is still alive.
    ~CreatureSkinTest() override {
        Progress::get().UseStore(nullptr);
        Info::get().path.clear();
        fs::remove_all(folder);
    }

    static eng::Image picture(int w, int h, Color32 c) {
        eng::Image img{w, h, {}};
        for (int i = 0; i < w * h; ++i)
            img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
        return img;
    }

    fs::path folder;
    std::unique_ptr<eng::KeyValueStore> store;
};

TEST_F(CreatureSkinTest, TheSlotsSkinIsTakenAsItIs) {
    eng::Image img = picture(512, 512, {10, 20, 30, 255});
    // The top left pixel of the file is the texture's top row, as textures count rows upward.
    img.rgba[0] = 250;
    ASSERT_TRUE(eng::png::save(Progress::get().TexturePath(), img).ok());
    const content::CreatureSkin skin = content::loadCreatureSkin();
    EXPECT_FALSE(skin.repainted);
    // Row 0 of the file lands on texture row 512 - 1 - 0 = 511. Only the red byte was changed, so
    // the other channels keep the fill colour.
    EXPECT_EQ(skin.texture->getPixel(0, 511), (Color32{250, 20, 30, 255}));
    EXPECT_EQ(skin.texture->getPixel(100, 100), (Color32{10, 20, 30, 255}));
}

// A skin that cannot be used is painted again from the record, and written back for a slot that
// exists, so the next start finds it; a creature still being made (no slot yet) keeps its file.
TEST_F(CreatureSkinTest, AMissingOrDamagedSkinIsPaintedFromTheRecordAndKept) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    // The cases fail at different points: no file, bytes that are no PNG, a PNG that breaks off
    // halfway, and a sound PNG of the wrong size, which decodes and so must be caught by its
    // dimensions.
    const std::vector<Case> cases = {
        {"missing", [](const std::string&) {}},
        {"not a PNG",
         [](const std::string& p) { ASSERT_TRUE(eng::files::writeWhole(p, "skin?").ok()); }},
        {"cut short",
         [](const std::string& p) {
             auto bytes = eng::png::encode(picture(512, 512, {1, 2, 3, 255}));
             ASSERT_TRUE(bytes);
             std::vector<uint8_t> half(bytes->begin(), bytes->begin() + bytes->size() / 2);
             ASSERT_TRUE(eng::files::writeWhole(p, half).ok());
         }},
        {"the wrong size",
         [](const std::string& p) {
             ASSERT_TRUE(eng::png::save(p, picture(64, 32, {1, 2, 3, 255})).ok());
         }},
    };
    const eng::Texture& pattern = *content::skinPatterns()[2];
    // The pass without a slot has to come first: the key set below stays in the store, and from
    // then on slot 3 exists.
    for (const bool slotExists : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (slotExists ? ", of a slot" : ", of no slot yet"));
            if (slotExists) {
                ASSERT_TRUE(store->setInt("3a", 0).ok());
            }
            const std::string path = Progress::get().TexturePath();
            // Clears what the previous case left, which in the slot pass is a good repainted skin.
            // The missing case relies on this to have no file at all.
            fs::remove(path);
            c.make(path);
            // This read may fail, as it does for the missing file; the result is kept to compare
            // with the state after loading.
            const auto before = eng::files::readWhole(path);
            const content::CreatureSkin skin = content::loadCreatureSkin();
            EXPECT_TRUE(skin.repainted);
            EXPECT_FALSE(skin.reason.empty());
            ASSERT_EQ(skin.texture->width(), 512);
            ASSERT_EQ(skin.texture->height(), 512);
            // Nine samples, on the edges and inside, are compared with the pattern's own pixel
            // recoloured, so a flipped or shifted painting shows where the pattern varies.
            for (int y : {0, 137, 511})
                for (int x : {0, 260, 511})
                    EXPECT_EQ(skin.texture->getPixel(x, y),
                              SkinPaint::RecolorPixel(pattern.getPixel(x, y), colors))
                        << x << "," << y;
            const auto after = eng::files::readWhole(path);
            // With a slot, the file must now decode at the full width, and a second load must take
            // it without painting again.
            if (slotExists) {
                auto kept = eng::png::load(path);
                ASSERT_TRUE(kept.ok()) << kept.message();
                EXPECT_EQ(kept->width, 512);
                EXPECT_FALSE(content::loadCreatureSkin().repainted) << "the kept skin is used";
                continue;
            }
            // Without a slot, a missing file must still be missing, and a damaged one must hold
            // the same bytes as before.
            EXPECT_EQ(before.ok(), after.ok());
            if (before && after) {
                EXPECT_EQ(before.value(), after.value()) << "the file is left alone";
            }
        }
}

// The number 99 stands for a record naming a pattern that does not exist; loading falls back
// instead of failing.
TEST_F(CreatureSkinTest, AnUnknownPatternNumberPaintsTheFirstPattern) {
    Progress::get().SaveOtherEditorChanges(99);
    const content::CreatureSkin skin = content::loadCreatureSkin();
    ASSERT_TRUE(skin.repainted);
    // The first pattern is plain: colour 0 all over.
    EXPECT_EQ(skin.texture->getPixel(300, 40), colors[0]);
}

// Both creatures come from one template, so a texture written to a shared material would show on b
// or on the template's skinMaterial. The checks on those two expect no texture, while a's material
// keeps its name.
TEST_F(CreatureSkinTest, TheSkinGoesOnThisCreaturesCialoOnly) {
    eng::SceneObject& a = eng::instantiate(*templates.creature);
    eng::SceneObject& b = eng::instantiate(*templates.creature);
    const content::CreatureSkin skin = content::loadCreatureSkin();
    ASSERT_TRUE(content::applySkin(*a.getComponent<Creature>(), skin.texture));
    auto* ra = a.getComponentInChildren<eng::SkinnedMeshRenderer>();
    auto* rb = b.getComponentInChildren<eng::SkinnedMeshRenderer>();
    EXPECT_EQ(ra->sharedMaterial()->mainTexture, skin.texture);
    EXPECT_EQ(ra->sharedMaterial()->name, "Cialo");
    EXPECT_EQ(rb->sharedMaterial()->mainTexture, nullptr) << "the other creature keeps its own";
    EXPECT_EQ(templates.skinMaterial->mainTexture, nullptr);
}

}  // namespace
