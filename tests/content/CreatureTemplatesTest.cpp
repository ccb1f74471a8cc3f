/*
 * Checks the creature content as the game receives it: the published body parts and mouths, the
 * layout of the creature and player templates, and what happens when a record dresses an instance.
 * The tests share the fixture's templates, world and runner, and read published parts through
 * Info::get(). Layout tests instantiate a template and follow the references held by its own
 * component, so a reference that is unset or leads to the wrong node fails. Dressing tests pass a
 * record through CreatureLoader::Fill, then compare the creature with the loader it returns. The
 * last test lets physics run for many frames against a water collider.
 */
#include <string>
#include <vector>

#include "abilities/Claw.hpp"
#include "abilities/Shooting.hpp"
#include "content/creature/SampleCreature.hpp"
#include "core/Hand.hpp"
#include "core/Layer.hpp"
#include "core/Templates.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/physics2d/CapsuleCollider2D.hpp"
#include "engine/physics2d/CircleCollider2D.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"
#include "engine/render/ParticleSystemRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "play/creature/CreatureLoader.hpp"
#include "play/creature/Player.hpp"
#include "play/food/Carrion.hpp"
#include "play/food/Meat.hpp"
#include "tests/content/CreatureContentFixture.hpp"

namespace {

using content::layers::creatureShell;

TEST_F(CreatureContentTest, EveryCatalogueNameWithABodyIsPublishedWithItsTagAndClips) {
    struct Part {
        const char* name;
        const char* tag;
        std::vector<const char*> clips;  // that its Animation must have
        // Whether the part must carry a Hand. It is checked both ways: a row that leaves this
        // false fails if its part has one.
        bool holds = false;
    };
    const std::vector<Part> parts = {
        {"Digging", "Leg", {"walk", "swim", "dig", "jump"}},
        {"Jumping", "Leg", {"walk", "swim", "dig", "jump"}},
        {"Normal", "Leg", {"walk", "swim", "dig", "jump"}},
        {"Running", "Leg", {"walk", "swim", "dig", "jump"}},
        {"Spider", "Leg", {"walk", "swim", "dig", "jump"}},
        {"Swimming", "Leg", {"walk", "swim", "dig", "jump"}},
        {"Hand", "Untagged", {"meleeAttack", "rangeAttack"}, true},
        {"Tail", "Untagged", {"meleeAttack", "rangeAttack"}, true},
        {"Claw", "Claw", {}},
        {"Shooting", "Untagged", {}},
        {"Eye", "Untagged", {}},
        {"Fly Eye", "Untagged", {}},
        {"Snake Eye", "Untagged", {}},
        {"Spider Eye", "Untagged", {}},
        {"Small Eye", "Untagged", {}},
        {"Wing", "Wing", {"fly"}},
        {"Sonar", "Untagged", {}},
        {"Cobweb", "Cobweb", {"rangeAttack"}},
    };
    for (const Part& p : parts) {
        SCOPED_TRACE(p.name);
        // Looked up with find, because operator[] on a map would insert an empty entry for a
        // missing name and so also upset the size check after the loop.
        auto it = Info::get().body.allParts.find(p.name);
        ASSERT_NE(it, Info::get().body.allParts.end());
        ASSERT_TRUE(it->second);
        eng::SceneObject& t = *it->second;
        EXPECT_EQ(t.tag(), p.tag);
        // Compares addresses: the catalogue entry and the world's template, such as
        // "BodyPart/Claw", must be one object and not two equal copies.
        EXPECT_EQ(world().findTemplate(std::string("BodyPart/") + p.name), &t);
        EXPECT_FALSE(t.getComponentsInChildren<eng::Renderer>(true).empty()) << "it has a body";
        for (const char* clip : p.clips) {
            auto* anim = t.getComponent<eng::Animation>();
            ASSERT_TRUE(anim);
            EXPECT_TRUE(anim->hasClip(clip)) << clip;
        }
        // The tag is a const char*, so it is wrapped in a string to compare the text and not the
        // pointers.
        if (std::string(p.tag) == "Leg") {
            // The Animation can be used without a null check here, since each Leg row lists clips
            // and the loop above has already asserted the component.
            EXPECT_EQ(t.getComponent<eng::Animation>()->defaultClip(), "walk");
            EXPECT_FALSE(t.getComponent<eng::Animation>()->playAutomatically())
                << "the creature starts and stops its legs";
        }
        Hand* hand = t.getComponent<Hand>();
        EXPECT_EQ(hand != nullptr, p.holds);
        if (hand) {
            ASSERT_TRUE(hand->parent);
            EXPECT_NE(hand->parent.get(), &t.node()) << "a point inside the part";
        }
    }
    // The loop proves that each of the 18 distinct names is present, so an equal size proves there
    // are no others. A new part in the catalogue needs a row in the table above.
    EXPECT_EQ(Info::get().body.allParts.size(), parts.size());
    for (const char* pure : {"Antidote", "Camouflage", "AirBomb"})
        EXPECT_EQ(Info::get().body.allParts.count(pure), 0u) << pure << " is an ability only";

    // The order matters to the dressing tests below: index 0 is the mouth a meat eater gets, index
    // 1 the plant eater's.
    ASSERT_EQ(Info::get().body.mouth.size(), 2u);
    for (auto& m : Info::get().body.mouth) {
        ASSERT_TRUE(m);
        auto* bite = m->getComponent<eng::Animation>();
        ASSERT_TRUE(bite);
        EXPECT_EQ(bite->defaultClip(), "bite");
    }
}

TEST_F(CreatureContentTest, TheCreatureTemplateIsLaidOutAsTheGameAddressesIt) {
    eng::SceneObject& o = eng::instantiate(*templates.player);
    auto* c = o.getComponent<Player>();
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->audioSource) << "a bite is heard";
    EXPECT_TRUE(c->audioSource->clip);
    EXPECT_EQ(&c->audioSource->object(), &o);

    // The physics node: a free-turning body without gravity whose shell meets only walls.
    ASSERT_TRUE(c->transform && c->rigidbody && c->capsuleCollider);
    EXPECT_EQ(c->rigidbody->object().node().parent(), &o.node());
    EXPECT_EQ(c->rigidbody->gravityScale(), 0);
    EXPECT_EQ(c->rigidbody->bodyType(), eng::BodyType2D::Dynamic);
    EXPECT_FALSE(c->rigidbody->freezeRotation());
    EXPECT_FALSE(c->capsuleCollider->isTrigger());
    EXPECT_EQ(c->transform->object().layer(), creatureShell);
    // Layer rules are read from the game's own table, and the loop goes through all 32 layer
    // numbers. A pair newly enabled for the shell fails here and prints the number of the other
    // layer.
    const eng::CollisionTable table = content::gameCollisionTable();
    for (int b = 0; b < 32; ++b)
        EXPECT_EQ(table.collides(creatureShell, b), b == content::layers::defaultLayer) << b;

    // The edible body with its Carrion, and the mouth as its first child.
    ASSERT_TRUE(c->body);
    EXPECT_EQ(c->body->node().parent(), c->transform.get());
    EXPECT_EQ(c->body->layer(), Layer::SceneObject::meat);
    ASSERT_TRUE(c->carrion);
    // The link runs both ways: the creature knows its carrion, and the carrion must point back to
    // this instance, not to the template it was copied from.
    EXPECT_EQ(c->carrion->creature.get(), c);
    EXPECT_FALSE(c->body->getComponent<eng::Collider2D>()->isTrigger());
    // The mouth is addressed by its index, not by name. The dressing tests below read the mouth's
    // layer through the same child(0), so nothing may be placed before it under the body.
    eng::Node* mouth = c->body->node().child(0);
    ASSERT_TRUE(mouth);
    EXPECT_EQ(mouth->object().layer(), Layer::SceneObject::meatMouth);
    EXPECT_TRUE(mouth->object().getComponent<eng::Collider2D>()->isTrigger());
    // Forward is negative y. With a capsule 2 high, for example, the mouth must sit below y = -1,
    // outside the half height.
    EXPECT_LT(mouth->localPosition().y, -c->capsuleCollider->size().y * 0.5f) << "in front";

    // The model: the lifted root, the skeleton with 9 bones and the head at child 9.
    ASSERT_TRUE(c->model && c->root);
    EXPECT_EQ(c->model->child(0), c->root.get());
    EXPECT_FLOAT_EQ(c->root->localPosition().z, -0.8f);
    // The skeleton is reached as the head's parent, so the head must stay a direct child of it.
    eng::Node* skeleton = c->head->parent();
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(skeleton->parent(), c->root.get());
    // Ten children: the bones at 0 to 8, then the head at 9. Anything inserted earlier would shift
    // the head and the bone indices checked below.
    ASSERT_EQ(skeleton->childCount(), 10);
    EXPECT_EQ(skeleton->child(9), c->head.get());
    EXPECT_GT(c->head->childCount(), 0) << "the mouth's place";
    ASSERT_TRUE(c->headAnimation);
    // The default clip is only a name, so this makes sure that the animation really holds a clip
    // under it.
    EXPECT_TRUE(c->headAnimation->hasClip(c->headAnimation->defaultClip()));
    auto* bodyClips = c->root->object().getComponent<eng::Animation>();
    ASSERT_TRUE(bodyClips);
    EXPECT_TRUE(bodyClips->hasClip("grow"));
    EXPECT_TRUE(bodyClips->hasClip("birth"));

    // The skinned body on "Cialo", bent by the 9 bones and the head, mapped for the skin.
    auto* skin = skeleton->object().getComponent<eng::SkinnedMeshRenderer>();
    ASSERT_TRUE(skin && skin->sharedMesh);
    EXPECT_EQ(skin->sharedMaterial()->name, "Cialo");
    ASSERT_EQ(skin->bones.size(), 10u);
    // Bone weights refer to bones by their index in this list. Keeping it in child order means
    // that scaling child i bends exactly the vertices weighted to bone i.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(skin->bones[i].get(), skeleton->child(i));
    const eng::Mesh& mesh = *skin->sharedMesh;
    EXPECT_EQ(mesh.uv().size(), mesh.vertexCount());
    EXPECT_EQ(mesh.boneWeights().size(), mesh.vertexCount());
    for (const glm::vec2& uv : mesh.uv()) {
        EXPECT_GE(uv.x, 0);
        EXPECT_LE(uv.y, 1);
    }
}

// Skins the mesh before and after scaling one bone, then compares how far vertices moved in two
// bands of height: level with the bone, and well away from it.
TEST_F(CreatureContentTest, TheBodyShapeWidensItsOwnBoneOnly) {
    eng::SceneObject& o = eng::instantiate(*templates.creature);
    auto* c = o.getComponent<Creature>();
    auto* skin = c->head->parent()->object().getComponent<eng::SkinnedMeshRenderer>();
    skin->skin();
    // A copy, not a reference: the second call to skin() recomputes the vertices, and the old
    // positions are needed for the comparison.
    const std::vector<glm::vec3> before = skin->skinnedVertices();
    // Only x and z are doubled. Leaving y at 1 keeps the scaling sideways, along the bone's own
    // cross-section.
    c->head->parent()->child(4)->setLocalScale({2, 1, 2});
    skin->skin();
    const std::vector<glm::vec3>& after = skin->skinnedVertices();
    const float boneY = c->head->parent()->child(4)->position().y;
    float widenedNear = 0, movedFar = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        const float moved = glm::length(after[i] - before[i]);
        // With the bone at y = 1.0, a vertex at 1.005 counts as near and one at 1.6 as far. One at
        // 1.3 falls in neither band, since it may be blended between neighbouring bones. The
        // maximum starts at 0, so finding no vertex level with the bone fails the check below.
        if (std::abs(before[i].y - boneY) < 0.01f) widenedNear = std::max(widenedNear, moved);
        if (std::abs(before[i].y - boneY) > 0.5f) movedFar = std::max(movedFar, moved);
    }
    EXPECT_GT(widenedNear, 0.2f);
    EXPECT_LT(movedFar, 1e-4f);
}

TEST_F(CreatureContentTest, TheSampleIsDressedWithoutAWarning) {
    eng::SceneObject& o = eng::instantiate(*templates.player);
    auto& c = *o.getComponent<Player>();
    // Opened after the instance is made and before Fill, so the text checked below comes from the
    // dressing.
    WarningLog log;
    CreatureLoader::Record armed = content::sampleCreatureRecord();
    // Replaces the sample's abilities with a known list. The order counts too: the second half of
    // this test reads the Claw at index 0 and the Shooting at index 1.
    armed.abilities = {{"Claw", 0}, {"Shooting", 0}};
    const CreatureLoader loader = CreatureLoader::Fill(c, armed, true);
    EXPECT_EQ(log.text(), "");
    EXPECT_TRUE(c.meatEater);
    EXPECT_EQ(c.body->node().child(0)->object().layer(), Layer::SceneObject::meatMouth);
    // Three pairs of legs, each walking.
    ASSERT_EQ(c.legsAnimation.size(), 6u);
    for (auto& leg : c.legsAnimation) {
        ASSERT_TRUE(leg);
        EXPECT_TRUE(leg->hasClip("walk"));
    }
    // Both hands hold a claw, the tail holds the spikes, and the claw and shooting abilities
    // work with exactly those.
    EXPECT_EQ(loader.claws.size(), 2u);
    EXPECT_EQ(loader.spikes.size(), 1u);
    const Claw* claw = nullptr;
    const Shooting* shooting = nullptr;
    // Searches by type instead of by index. Once a match is found the cast is skipped, so a later
    // ability cannot reset the pointer to null.
    for (const auto& a : c.abilities) {
        if (!claw) claw = dynamic_cast<const Claw*>(a.get());
        if (!shooting) shooting = dynamic_cast<const Shooting*>(a.get());
    }
    ASSERT_TRUE(claw && shooting);
    EXPECT_EQ(claw->claws.size(), 2u);
    EXPECT_EQ(shooting->claws.size(), 1u);
    // A creature dressed next, without those parts, takes none of them into its abilities.
    CreatureLoader::Record bare = armed;
    // Only the parts are removed; both abilities stay in the record. They must therefore still be
    // made, but with empty lists, which shows that nothing carries over from the creature dressed
    // before.
    bare.improvementInfos.clear();
    auto& next = *eng::instantiate(*templates.creature).getComponent<Creature>();
    const CreatureLoader nextLoader = CreatureLoader::Fill(next, bare, true);
    EXPECT_TRUE(nextLoader.claws.empty() && nextLoader.spikes.empty());
    ASSERT_EQ(next.abilities.size(), 2u);
    // A cast to a reference throws on the wrong type, so a changed order of abilities fails the
    // test instead of reading through a null pointer.
    EXPECT_TRUE(dynamic_cast<const Claw&>(*next.abilities[0]).claws.empty());
    EXPECT_TRUE(dynamic_cast<const Shooting&>(*next.abilities[1]).claws.empty());
    // The meat mouth went under the head's first child, and bites.
    ASSERT_TRUE(c.mouthAnimation);
    EXPECT_EQ(c.mouthAnimation->object().node().parent(), c.head->child(0));
    // Compared by name, because the creature carries its own instance of the mouth and not the
    // published template itself.
    EXPECT_EQ(c.mouthAnimation->object().name(), Info::get().body.mouth[0]->name());
    EXPECT_TRUE(c.mouthAnimation->play());
}

TEST_F(CreatureContentTest, APlantEaterGetsThePlantMouthAndItsLayer) {
    eng::SceneObject& o = eng::instantiate(*templates.creature);
    auto& c = *o.getComponent<Creature>();
    CreatureLoader::Record r = content::sampleCreatureRecord();
    // Changes a single field of the sample, which the test above found to be a meat eater. The
    // flag, the layer of the mouth trigger and the mouth model must all follow from it.
    r.foodType = 1;
    CreatureLoader::Fill(c, r, false);
    EXPECT_FALSE(c.meatEater);
    EXPECT_EQ(c.body->node().child(0)->object().layer(), Layer::SceneObject::plantMouth);
    ASSERT_TRUE(c.mouthAnimation);
    EXPECT_EQ(c.mouthAnimation->object().name(), Info::get().body.mouth[1]->name());
}

TEST_F(CreatureContentTest, MeatAndThePoisonEffectArePublished) {
    ASSERT_TRUE(Info::get().meat);
    eng::SceneObject& meat = *Info::get().meat;
    EXPECT_TRUE(meat.getComponent<Meat>());
    EXPECT_EQ(meat.layer(), Layer::SceneObject::meat);
    auto* rb = meat.getComponent<eng::Rigidbody2D>();
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->bodyType(), eng::BodyType2D::Dynamic);
    EXPECT_EQ(rb->gravityScale(), 0);
    // Without gravity, drag is what brings a pushed piece of meat to rest; at zero it would drift
    // on.
    EXPECT_GT(rb->drag(), 0);
    EXPECT_TRUE(meat.getComponent<eng::Collider2D>()->isTrigger());

    ASSERT_TRUE(Templates::get().poisonEffect);
    EXPECT_TRUE(Templates::get().poisonEffect->getComponent<eng::ParticleSystem>());
    EXPECT_TRUE(Templates::get().poisonEffect->getComponent<eng::ParticleSystemRenderer>());
    EXPECT_EQ(world().find("General"), nullptr) << "the General removes itself";
}

TEST_F(CreatureContentTest, ASecondCallFindsTheSameTemplates) {
    const content::CreatureContent again = content::creatureContent(world());
    // Addresses are compared, so a second call that built equal but new templates would fail.
    EXPECT_EQ(again.creature.get(), templates.creature.get());
    EXPECT_EQ(again.parts.legs.size(), templates.parts.legs.size());
    for (size_t i = 0; i < again.parts.bodyParts.size(); ++i)
        EXPECT_EQ(again.parts.bodyParts[i].get(), templates.parts.bodyParts[i].get());
    EXPECT_EQ(again.skinMaterial, templates.skinMaterial);
}

}  // namespace

// A walking creature is stopped at the water's edge; a swimmer walks in.
TEST_F(CreatureContentTest, WaterStopsAWalkerAndLetsASwimmerIn) {
    eng::SceneObject& water = world().create("Water");
    water.setLayer(Layer::SceneObject::water);
    water.node().setPosition({11, 0, 0});
    water.addComponent<eng::BoxCollider2D>().setSize({12, 40});  // x from 5 to 17
    // Each pass makes a new creature, so the swimmer inherits neither position nor state from the
    // walker.
    for (bool swimmer : {false, true}) {
        eng::SceneObject& o = eng::instantiate(*templates.creature);
        Creature& c = *o.getComponent<Creature>();
        runner.frames(1);
        if (swimmer) c.EnableSwimming(0);
        for (int i = 0; i < 45; ++i) {
            // Movement is asked for again before every frame, giving both creatures the same 45
            // frames of steering toward the water.
            c.Move({1, 0});
            runner.frames(1);
        }
        const float x = c.rigidbody->position().x;
        if (swimmer) {
            // The shore is at x = 5, the water's centre 11 less half its width of 12. Asking for
            // more than 6 means that a swimmer merely stopped at the edge does not pass.
            EXPECT_GT(x, 6.0f) << "the swimmer is in the water";
            EXPECT_TRUE(c.swimming);
        } else {
            EXPECT_LT(x, 5.0f) << "the walker stays on the shore";
            EXPECT_FALSE(c.swimming);
        }
        // The extra frame lets the removal take effect before the next creature is made in the
        // same place.
        world().destroy(o);
        runner.frames(1);
    }
}
