/*
 * Carries a sample creature through a card picture and back into the store, then feeds the import
 * cards that are broken, odd or one too many. The round trip runs from keep() through exportSlot()
 * and importCard() to loaded(), which reads the new slot for comparison. Refusals are judged by
 * everything() taken before and after, so a failed import may change neither a key nor a file it
 * lists. Checks of single keys skip the picture and hand text straight to readRecordText(). The
 * tests work through the one shared Progress record, whose id selects the slot.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/storage/Files.hpp"
#include "tests/content/cards/CardFixture.hpp"

namespace {

namespace fs = std::filesystem;
using namespace content::cards;

using CardTest = CardFixture;

// Puts the version line first, then the keys, one per line as name, type and value, each ending in
// a newline. Tests of a wrong version write their own first line instead.
std::string cardText(std::string_view keys) {
    return std::string("hatchling-creature 1\n") + std::string(keys);
}

// A failed ASSERT leaves only this helper, and the calling test goes on; the macro also requires
// the function to return void.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(eng::files::writeWhole(path, bytes).ok());
}

TEST_F(CardTest, ExportThenImportGivesTheSameRecordAndSkin) {
    const CardCreature c = sample();
    keep(c, 0);
    const std::string card = folder + "/cards/out.png";
    const Transfer written = exportSlot(0, card);
    ASSERT_TRUE(written.ok) << written.message;
    // The card is a picture anyone can open.
    auto picture = eng::png::load(card);
    ASSERT_TRUE(picture.ok()) << picture.message();
    EXPECT_EQ(picture->width, cardWidth);
    EXPECT_EQ(picture->height, cardHeight);

    // Sets a known id, so the check below can tell that importing into slot 1 did not leave its
    // own id behind.
    Progress::get().id = 0;
    const Transfer brought = importCard(card);
    ASSERT_TRUE(brought.ok) << brought.message;
    EXPECT_EQ(brought.slot, 1);
    EXPECT_EQ(Progress::get().id, 0) << "the record in memory is left as it was";
    // loaded() itself moves Progress to slot 1, so it has to come after the check of the id.
    const CardCreature back = loaded(1);
    EXPECT_TRUE(back.sameRecord(c));
    EXPECT_EQ(back.skin.rgba, c.skin.rgba);
    // The same keys with the same types, slot number aside.
    std::vector<std::string> first = keysOf(0), second = keysOf(1);
    // Cuts off the one-digit slot number and adds the type, so "0pt" and "1pt" compare equal if
    // their types do. The type is looked up with the full key, before k is overwritten.
    for (std::string& k : first)
        k = k.substr(1) + ":" + std::to_string(static_cast<int>(store->typeOf(k)));
    for (std::string& k : second)
        k = k.substr(1) + ":" + std::to_string(static_cast<int>(store->typeOf(k)));
    EXPECT_EQ(first, second);
}

// A card made by the first version of the format (tests/data/card-v1.png, written by
// DISABLED_WriteTheVersionOneFixture from sample()) still brings the same creature in.
TEST_F(CardTest, ACardOfTheFirstVersionStillImports) {
    const Transfer brought = importCard(std::string(HATCHLING_TEST_DATA) + "/card-v1.png");
    ASSERT_TRUE(brought.ok) << brought.message;
    const CardCreature back = loaded(brought.slot);
    EXPECT_TRUE(back.sameRecord(sample()));
    // The card's stored pixels are compared with a skin painted afresh by sample(), so a change in
    // the painting code shows here as well as one in the reader.
    EXPECT_EQ(back.skin.rgba, sample().skin.rgba);
}

// The DISABLED_ prefix keeps GoogleTest from running this unless asked to. Running it replaces the
// old card with whatever the encoder writes now, and the test above would then no longer prove
// that older cards import.
TEST_F(CardTest, DISABLED_WriteTheVersionOneFixture) {
    auto bytes = encodeCard(smallPicture(), sample());
    ASSERT_TRUE(bytes.ok()) << bytes.message();
    writeBytes(std::string(HATCHLING_TEST_DATA) + "/card-v1.png", bytes.value());
}

TEST_F(CardTest, RefusedCardsLeaveTheStoreAsItWas) {
    keep(sample(), 0);
    const std::string card = folder + "/in.png";
    const auto good = encodeCard(smallPicture(), sample());
    ASSERT_TRUE(good.ok());
    // Each make() leaves its file at the same path, replacing the one before, just ahead of the
    // import that must refuse it.
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* message;  // a part of it
    };
    const std::vector<Case> cases = {
        {"a text file",
         [&] {
             writeBytes(card, {'h', 'i', '\n'});
         },
         "not a whole PNG"},
        {"a truncated card",
         [&] {
             // A PNG ends with a 12-byte IEND chunk, so losing 20 bytes removes that chunk and the
             // last eight bytes of the one before it.
             writeBytes(card, {good.value().begin(), good.value().end() - 20});
         },
         "not a whole PNG"},
        {"a picture without the chunk",
         [&] { ASSERT_TRUE(eng::png::save(card, smallPicture()).ok()); }, "carries no creature"},
        {"a newer version",
         [&] {
             // The keys are acceptable in themselves, so only the version number can be the reason
             // for refusal.
             writeBytes(card,
                        encodeCardText(smallPicture(), "hatchling-creature 2\na i 0\n").value());
         },
         "newer version"},
        {"a damaged version line",
         [&] { writeBytes(card, encodeCardText(smallPicture(), "hatchling-creature x").value()); },
         "damaged"},
        {"no creature in the chunk",
         [&] { writeBytes(card, encodeCardText(smallPicture(), cardText("ft i 1\n")).value()); },
         "holds no creature"},
        {"a file over the size cap",
         [&] {
             // Starts from a good card and grows it to one byte past the cap, so that nothing but
             // its size is wrong. The file must exist before it can be resized.
             writeBytes(card, good.value());
             fs::resize_file(card, maxCardBytes + 1);
         },
         "too large"},
        {"no file", [&] { fs::remove(card); }, "cannot be read"},
    };
    for (const Case& c : cases) {
        c.make();
        // Taken after make(), because everything() also lists the card file, and writing it must
        // not count as a change made by the import.
        const auto before = everything();
        const Transfer t = importCard(card);
        EXPECT_FALSE(t.ok) << c.what;
        EXPECT_NE(t.message.find(c.message), std::string::npos) << c.what << ": " << t.message;
        EXPECT_EQ(everything(), before) << c.what;
    }
}

TEST_F(CardTest, AnImportPastTheSlotLimitIsRefused) {
    // The "a" key alone is enough to make a slot count as taken.
    for (int slot = 0; slot < maxCreatures; ++slot)
        ASSERT_TRUE(store->setInt(std::to_string(slot) + "a", 0).ok());
    const std::string card = folder + "/in.png";
    writeBytes(card, encodeCard(smallPicture(), sample()).value());
    const auto before = everything();
    const Transfer t = importCard(card);
    EXPECT_FALSE(t.ok);
    EXPECT_NE(t.message.find("no room for another creature"), std::string::npos) << t.message;
    EXPECT_EQ(everything(), before);
}

// Every key is checked as a damaged store's are: what the catalogue does not know goes, with
// what hangs on it; numbers come back into their ranges; other types read as absent.
TEST_F(CardTest, ACardsKeysAreCheckedOneByOne) {
    struct Case {
        const char* what;
        const char* keys;
        std::function<void(const CardCreature&)> check;
    };
    const std::vector<Case> cases = {
        {"unknown and surplus abilities",
         "a i 7\nan0 s Laser\nan1 s Claw\nal1 i 99\nan2 s Claw\nan3 s Sonar\nan4 s Wing\n"
         "an5 s Cobweb\nan6 s AirBomb\nan s Running\n",
         [](const CardCreature& c) {
             // Laser is unknown and the second Claw a repeat, which leaves Claw, Sonar, Wing,
             // Cobweb and AirBomb. Only four fit, so AirBomb goes and Cobweb is last. Claw's level
             // of 99 comes down to 5.
             ASSERT_EQ(c.abilities.size(), 4u);
             EXPECT_EQ(c.abilities[0].name, "Claw");
             EXPECT_EQ(c.abilities[0].level, 5) << "the highest upgrade";
             EXPECT_EQ(c.abilities[3].name, "Cobweb");
             EXPECT_EQ(c.passiveAbility.name, "") << "Running is no passive ability";
         }},
        {"a holder the catalogue does not know takes its held part along",
         "a i 0\ni i 5\nin0 s Normal\nin1 s Tentacle\nih1 i 1\nin2 s Claw\nin3 s Claw\n"
         "in4 s Hand\nih4 i 1\n",
         [](const CardCreature& c) {
             // Tentacle goes and takes the Claw it held; the next Claw has no holder before it and
             // goes too. Hand stays, but with its flag cleared.
             ASSERT_EQ(c.improvementInfos.size(), 2u);
             EXPECT_EQ(c.improvementInfos[0].name, "Normal");
             EXPECT_EQ(c.improvementInfos[1].name, "Hand");
             EXPECT_FALSE(c.improvementInfos[1].hand) << "nothing follows it to hold";
         }},
        {"a held part its holder cannot hold", "a i 0\ni i 2\nin0 s Tail\nih0 i 1\nin1 s Claw\n",
         [](const CardCreature& c) {
             // The Claw is dropped and the Tail stays, no longer marked as holding anything.
             ASSERT_EQ(c.improvementInfos.size(), 1u);
             EXPECT_FALSE(c.improvementInfos[0].hand);
         }},
        {"a holder before a part that is not held stands free",
         "a i 0\ni i 3\nin0 s Hand\nih0 i 1\nin1 s Hand\nih1 i 1\nin2 s Claw\n",
         [](const CardCreature& c) {
             // A Hand is not a held part, so the first one's flag is cleared, while the second is
             // followed by a Claw and keeps its own.
             ASSERT_EQ(c.improvementInfos.size(), 3u);
             EXPECT_FALSE(c.improvementInfos[0].hand);
             EXPECT_TRUE(c.improvementInfos[1].hand);
         }},
        {"numbers out of range",
         "a i 0\nms i 500\npt i -5\nt i 9\nft i 3\nbs0 f 7\nbs1 f nan\nc0 i -1\ni i 1\n"
         "in0 s Normal\nix0 f 1e9\nir0 f -30\niz0 f inf\n",
         [](const CardCreature& c) {
             // Some values go to the nearest limit, as 500 does to 79 and -5 to 0. A pattern of 9
             // or a food type of 3 falls back to 0 instead, and a NaN in the body's shape becomes
             // 1.
             EXPECT_EQ(c.mission, 79);
             EXPECT_EQ(c.points, 0);
             EXPECT_EQ(c.textureId, 0);
             EXPECT_EQ(c.foodType, 0);
             EXPECT_EQ(c.bodyShape[0], 1.5f);
             EXPECT_EQ(c.bodyShape[1], 1.0f);
             EXPECT_EQ(c.bodyShape[2], 1.0f) << "absent";
             EXPECT_EQ(c.colors[0], (eng::Color32{255, 255, 255, 255}));
             ASSERT_EQ(c.improvementInfos.size(), 1u);
             // Position is limited, so 1e9 ends at 10, but an angle wraps by a full turn, so -30
             // becomes 330. An infinite value reads as 0.
             EXPECT_EQ(c.improvementInfos[0].posX, 10.0f);
             EXPECT_EQ(c.improvementInfos[0].rotZ, 330.0f);
             EXPECT_EQ(c.improvementInfos[0].posZ, 0.0f);
         }},
        {"keys of another type read as absent", "a i 0\nft s 1\npt f 3.5\nms s 4\n",
         [](const CardCreature& c) {
             // Nothing is converted between types: 3.5 points are not rounded to 3, and the text
             // "4" is not read as a mission.
             EXPECT_EQ(c.foodType, 0);
             EXPECT_EQ(c.points, 0);
             EXPECT_EQ(c.mission, 0);
         }},
        {"absurd counts read as empty lists", "a i -3\ni i 2000000\nin0 s Normal\n",
         [](const CardCreature& c) {
             // A huge count is not cut down to what fits: the list is given up whole, even though
             // in0 is there and valid.
             EXPECT_TRUE(c.abilities.empty());
             EXPECT_TRUE(c.improvementInfos.empty());
         }},
        {"a skin that is no 512 x 512 PNG", "a i 0\nskin png aGVsbG8=\n",
         [](const CardCreature& c) { EXPECT_TRUE(c.skin.rgba.empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RecordRead read = readRecordText(cardText(c.keys));
        // Bad keys do not refuse a card; the read succeeds and the creature is mended.
        ASSERT_TRUE(read.ok) << read.error;
        // An ASSERT that fails inside check() leaves only the lambda, so the loop goes on; the
        // trace names the case in the failure's message.
        c.check(read.creature);
        // Each correction must also be noted, so a case that is mended silently fails.
        EXPECT_FALSE(read.notes.empty());
    }
}

// A skin of the wrong size does not stop the import. The expected pixels come from the record's
// pattern and colours, and loaded() reads the skin file, so the painted skin must have been saved
// with the new slot.
TEST_F(CardTest, ASkinTheCardCannotGiveIsPaintedFromItsColours) {
    CardCreature c = sample();
    c.skin = smallPicture();  // encoded as is: 4 x 5 is no skin
    const std::string card = folder + "/in.png";
    writeBytes(card, encodeCard(smallPicture(), c).value());
    const Transfer t = importCard(card);
    ASSERT_TRUE(t.ok) << t.message;
    EXPECT_EQ(loaded(t.slot).skin.rgba, painted(c.textureId, c.colors).rgba);
}

}  // namespace
