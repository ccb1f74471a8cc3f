/*
 * Tests how the creature editor makes the skin it shows and what finishing stores. The tests put
 * progress or a skin file in place where needed, open the editor, and then look at the painted
 * texture, the stored keys or the files. A readable skin of the right size is shown as it is;
 * otherwise the skin is painted from the stored pattern and colours. Finish either saves the
 * creature and starts the game, or keeps the player in the editor with the store's keys unchanged.
 */
#include <filesystem>

#include "editor/SkinPaint.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/Png.hpp"
#include "tests/editor/EditorFixture.hpp"

namespace {

using C = eng::Color32;

eng::TexturePtr pattern(uint8_t red) {
    // The green, blue and alpha given here must have no effect on the result, which the red alone
    // decides.
    return std::make_shared<eng::Texture>(512, 512, C{red, 17, 99, 3});
}

struct RecolorCase {
    uint8_t red;
    C c0, c1, expected;
};

class Recolor : public EditorTest, public ::testing::WithParamInterface<RecolorCase> {};

TEST_P(Recolor, ThePatternsRedBlendsTheTwoColours) {
    const RecolorCase& c = GetParam();
    open();
    editor->textures = {pattern(0), pattern(c.red)};
    editor->ChangeTexture(1);
    editor->ChooseColor(0, c.c0);
    editor->ChooseColor(1, c.c1);
    EXPECT_EQ(editor->playerTexture->getPixel(0, 0), c.expected);
    EXPECT_EQ(editor->playerTexture->getPixel(511, 511), c.expected);
    EXPECT_EQ(editor->colorContainers[1]->color, eng::toColor(c.c1));
}

// Red 255 gives the first colour and red 0 the second, with alpha 255 whatever the colours carry
// (0 and 9 here). For red 128 the expected value comes from RecolorPixel itself, so that case
// checks that the editor agrees with it, not what the blend is.
INSTANTIATE_TEST_SUITE_P(
    Cases, Recolor,
    ::testing::Values(RecolorCase{255, {10, 20, 30, 0}, {200, 100, 0, 9}, {10, 20, 30, 255}},
                      RecolorCase{0, {10, 20, 30, 0}, {200, 100, 0, 9}, {200, 100, 0, 255}},
                      RecolorCase{0, {255, 255, 255, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}},
                      RecolorCase{128,
                                  {255, 255, 255, 255},
                                  {0, 0, 0, 255},
                                  SkinPaint::RecolorPixel({128, 0, 0, 0}, {C{255, 255, 255, 255},
                                                                           C{0, 0, 0, 255}})}));

TEST_F(EditorTest, AStoredSkinIsShownUnchangedOnTheBody) {
    eng::Image skin{512, 512, std::vector<uint8_t>(512 * 512 * 4, 0)};
    for (size_t i = 0; i < skin.rgba.size(); i += 4) {
        skin.rgba[i] = 40;
        skin.rgba[i + 1] = 80;
        skin.rgba[i + 2] = 120;
        skin.rgba[i + 3] = 255;
    }
    ASSERT_TRUE(eng::png::save(Progress::get().TexturePath(), skin));
    open();
    EXPECT_EQ(editor->playerTexture->getPixel(5, 5), (C{40, 80, 120, 255}));
    EXPECT_EQ(editor->renderer->sharedMaterial()->mainTexture, editor->playerTexture);
}

struct BadSkin {
    const char* what;
    std::string bytes;  // empty: no file at all
};

class UnusableSkin : public EditorTest, public ::testing::WithParamInterface<BadSkin> {};

TEST_P(UnusableSkin, IsPaintedFromThePatternAndColours) {
    if (!GetParam().bytes.empty()) {
        const std::string& b = GetParam().bytes;
        ASSERT_TRUE(eng::files::writeWhole(Progress::get().TexturePath(),
                                           std::vector<uint8_t>(b.begin(), b.end())));
    }
    Progress::get().SaveColors({C{255, 255, 255, 255}, C{0, 0, 20, 255}});
    Progress::get().SaveOtherEditorChanges(1);  // pattern 1 is colour 1 everywhere
    open();
    EXPECT_EQ(editor->textureId, 1);
    EXPECT_EQ(editor->playerTexture->width(), 512);
    EXPECT_EQ(editor->playerTexture->getPixel(100, 100), (C{0, 0, 20, 255}));
}

// A valid PNG of 4 by 4 pixels at 4 bytes each, 64 bytes in all, so it can be decoded and must be
// turned down for its size.
std::string smallPng() {
    auto bytes = eng::png::encode({4, 4, std::vector<uint8_t>(64, 200)});
    return std::string(bytes.value().begin(), bytes.value().end());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableSkin,
                         ::testing::Values(BadSkin{"missing", ""},
                                           BadSkin{"damaged", "\x89PNG\r\n\x1a\n not really"},
                                           BadSkin{"wrong size", smallPng()}));

// Opening brings 57 down to 1, the last pattern, and ChangeTexture brings -4 up to 0.
TEST_F(EditorTest, AStoredPatternNumberOutOfRangeIsClamped) {
    Progress::get().SaveOtherEditorChanges(57);
    open();
    EXPECT_EQ(editor->textureId, 1);
    editor->ChangeTexture(-4);
    EXPECT_EQ(editor->textureId, 0);
    editor->ChooseColor(2, C{1, 2, 3, 255});  // no third colour: ignored
    EXPECT_EQ(editor->colors[1], Progress::get().LoadColors()[1]);
}

// --- finishing

TEST_F(EditorTest, FinishStoresTheCreatureWithItsSkinAndStartsTheGame) {
    Progress::get().points = 9;
    open();
    place("Normal", {1.0f, 0.0f});
    place("Digging", {1.0f, -0.6f});
    editor->ChooseColor(0, C{9, 8, 7, 255});
    ASSERT_TRUE(editor->Finish());
    EXPECT_EQ(Scene::get().current, SceneName::Game);
    // Taken from the top row down, the order in which the loaded PNG's pixels are compared with it
    // below.
    const std::vector<uint8_t> painted = editor->playerTexture->rgbaTopDown();

    // Reopening the store and loading again makes the checks read what was saved, not what is
    // still in memory.
    reopen();
    Progress::get().Load();
    ASSERT_EQ(Progress::get().improvementInfos.size(), 2u);
    EXPECT_EQ(Progress::get().improvementInfos[0].name, "Digging");  // legs from the lowest up
    EXPECT_EQ(Progress::get().improvementInfos[1].name, "Normal");
    // The 9 points less the 3 spent on the two placements.
    EXPECT_EQ(Progress::get().points, 6);
    ASSERT_EQ(Progress::get().abilities.size(), 1u);
    EXPECT_EQ(Progress::get().LoadColors()[0], (C{9, 8, 7, 255}));
    auto skin = eng::png::load(Progress::get().TexturePath());
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->rgba, painted);
    EXPECT_TRUE(litter().empty());
    // The backup, taken in the background, was waited for when the store closed: it holds the
    // finished creature.
    auto backup = eng::KeyValueStore::open(folder + "/store.db.backup");
    ASSERT_TRUE(backup.ok());
    EXPECT_EQ(backup.value()->getInt(std::to_string(Progress::get().id) + "pt"), 6);
}

TEST_F(EditorTest, FinishWithoutLegsStaysAndSavesNothing) {
    open();
    place("Hand", {1.0f, 0.3f});
    // Listed after opening and placing, so the comparison below covers Finish alone. Hand does not
    // count as legs, so Finish must refuse.
    const auto before = keysOf(0);
    EXPECT_FALSE(editor->Finish());
    EXPECT_EQ(message(), "At least one pair of leg needed");
    EXPECT_EQ(Scene::get().current, SceneName::CreatureEditor);
    EXPECT_EQ(keysOf(0), before);
    EXPECT_FALSE(std::filesystem::exists(Progress::get().TexturePath()));
}

TEST_F(EditorTest, AFailedSaveStaysInTheEditorWithNothingHalfSaved) {
    Progress::get().points = 4;
    open();
    place("Normal", {1.0f, 0.0f});
    const auto keys = keysOf(0);
    const std::string realPath = Info::get().path;
    // A folder that does not exist makes the save fail. The real path is put back straight
    // afterwards, so the second Finish can succeed with the same creature.
    Info::get().path = folder + "/missing/";
    EXPECT_FALSE(editor->Finish());
    Info::get().path = realPath;
    EXPECT_EQ(message(), "Could not save your creature");
    EXPECT_EQ(Scene::get().current, SceneName::CreatureEditor);
    EXPECT_EQ(keysOf(0), keys);
    EXPECT_FALSE(store->hasKey("0i"));
    // The progress in memory must not keep the unsaved creature either.
    EXPECT_TRUE(Progress::get().improvementInfos.empty());
    // Once the folder is there again the same creature saves.
    EXPECT_TRUE(editor->Finish());
}

}  // namespace
