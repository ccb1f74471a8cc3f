// The movement abilities on the game's own creature template, dressed from a record.
#include "abilities/Camouflage.hpp"
#include "abilities/Digging.hpp"
#include "abilities/Jumping.hpp"
#include "abilities/Wing.hpp"
#include "content/creature/CreatureSkin.hpp"
#include "core/Templates.hpp"
#include "engine/anim/Animation.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"
#include "play/creature/CreatureLoader.hpp"
#include "play/creature/Player.hpp"
#include "tests/abilities/Steer.hpp"
#include "tests/content/CreatureContentFixture.hpp"

namespace {

// Dresses a creature from the game's player template and a loader record, then drives its four
// movement abilities, so that the parts, clips and materials they look up come from the content
// itself. The helper instantiates the template, fills it and adds a Steer, and one frame then
// passes before a test uses the creature. Templates is shared state reached through get(), so the
// destructor clears the two entries the tests here read.
class MovementContentTest : public CreatureContentTest {
protected:
    ~MovementContentTest() override {
        Templates::get().camouflageMaterial = nullptr;
        Templates::get().diggingMarker = nullptr;
    }

    Creature& dressed() {
        eng::SceneObject& o = eng::instantiate(*templates.player);
        auto& c = *o.getComponent<Creature>();
        CreatureLoader::Record r;
        r.foodType = 0;
        r.improvementInfos = {
            Progress::ImprovementInfo("Normal", 0.5f, 0.5f, 0, 0, true, 10, false),
            Progress::ImprovementInfo("Wing", 0.6f, 0.1f, 0, 0, true, 10, false),
        };
        // The order matters: the test below triggers each ability by its index in this list, 0 for
        // the jump up to 3 for camouflage.
        r.abilities = {{"Jumping", 0}, {"Wing", 3}, {"Digging", 0}, {"Camouflage", 0}};
        CreatureLoader::Fill(c, r, true);
        o.addComponent<Steer>().creature = &c;
        runner.frames(1);
        return c;
    }
};

TEST_F(MovementContentTest, TheCamouflageLookAndTheDiggingMarkerArePublished) {
    ASSERT_TRUE(Templates::get().camouflageMaterial);
    EXPECT_TRUE(Templates::get().camouflageMaterial->blended()) << "the ground shows through";
    ASSERT_TRUE(Templates::get().diggingMarker);
    EXPECT_FALSE(
        Templates::get().diggingMarker->getComponentsInChildren<eng::Renderer>(true).empty());
    auto* heave = Templates::get().diggingMarker->getComponent<eng::Animation>();
    ASSERT_TRUE(heave);
    EXPECT_TRUE(heave->hasClip("dig"));
}

TEST_F(MovementContentTest, TheDressedCreatureGivesTheAbilitiesTheirPartsAndClips) {
    Creature& c = dressed();
    ASSERT_EQ(c.abilities.size(), 4u);
    auto* jump = dynamic_cast<Jumping*>(c.abilities[0].get());
    auto* wing = dynamic_cast<Wing*>(c.abilities[1].get());
    auto* dig = dynamic_cast<Digging*>(c.abilities[2].get());
    auto* hide = dynamic_cast<Camouflage*>(c.abilities[3].get());
    ASSERT_TRUE(jump && wing && dig && hide);
    EXPECT_EQ(wing->animations.size(), 2u) << "the wing and its mirror copy";
    ASSERT_EQ(hide->renderers.size(), 1u) << "the skinned body on Cialo";

    c.ActiveAbility(0);
    for (auto& leg : c.legsAnimation)
        EXPECT_TRUE(leg->isPlaying("jump"));
    // A level 0 leap lasts about 0.6 s, so one second is enough for it to end by itself.
    runner.seconds(1);
    EXPECT_FALSE(jump->IsInUse());

    c.ActiveAbility(1);
    for (auto& a : wing->animations)
        EXPECT_TRUE(a->isPlaying("fly"));
    // A second press only begins the descent, so time must pass before the wing is out of use.
    c.ActiveAbility(1);
    runner.seconds(1.5);
    EXPECT_FALSE(wing->IsInUse());

    // The skin goes on after dressing, as the Game scene puts it; camouflage gives it back.
    auto skin = std::make_shared<eng::Texture>(4, 4);
    ASSERT_TRUE(content::applySkin(c, skin));
    c.ActiveAbility(3);
    EXPECT_EQ(hide->renderers[0]->sharedMaterial(), Templates::get().camouflageMaterial);
    c.ActiveAbility(3);
    // The check goes through the texture, so it holds whichever material object carries the skin.
    EXPECT_EQ(hide->renderers[0]->sharedMaterial()->mainTexture, skin);

    // The uses above have spent stamina, and digging needs 30 to start at level 0.
    c.stamina = 100;
    c.ActiveAbility(2);
    // The time is counted in fixed steps, 42 at level 0, so this runs 43 frames, one more than
    // going under takes.
    runner.frames(dig->diggingTime + 1);
    ASSERT_TRUE(dig->digging.IsInUse());
    bool marked = false;
    // The marker on the creature is a different object from the template, so it is matched by
    // name.
    for (eng::Node* n : c.transform->children())
        marked = marked || n->object().name() == Templates::get().diggingMarker->name();
    EXPECT_TRUE(marked) << "earth heaves over the digger";
}

}  // namespace
