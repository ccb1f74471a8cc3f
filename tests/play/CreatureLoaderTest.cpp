/*
 * Dresses creatures from a stored record and checks the parts, held items, abilities and passive
 * effects that result; it also reads editor nodes back into the record. The fixture fills the
 * shared Info lists with templates. A test then puts entries into Progress or into a Record of its
 * own, calls CreatureLoader::Fill on a creature from makeCreature and inspects the children of its
 * model. The current Scene must be set before parts are placed, because the editor and play use
 * different coordinates.
 */
#include <glm/gtc/quaternion.hpp>

#include "core/Hand.hpp"
#include "core/Scene.hpp"
#include "engine/core/Euler.hpp"
#include "play/creature/AbilityRegistry.hpp"
#include "play/creature/CreatureLoader.hpp"
#include "tests/play/CreatureFixture.hpp"

namespace {

// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between them, so 0.9999 lets about 1.6 degrees pass.
bool sameRotation(const glm::quat& a, glm::vec3 euler) {
    return std::abs(glm::dot(a, eng::eulerToQuat(euler))) > 0.9999f;
}

// Adds nothing to Ability; it gives the damaged-record test a concrete type to register and find
// again.
class Marker : public Ability {
public:
    using Ability::Ability;
};

}  // namespace

// Body-part and mouth templates like the content's: legs tagged "Leg" with a walk clip, a hand
// whose attachment point is its child "Attach", a claw tagged "Claw", an eye and a spike.
class LoaderTest : public CreatureTest {
protected:
    LoaderTest() {
        Info::get().body.allParts.clear();
        Info::get().body.mouth.clear();
        // Files the template under its name, by which record entries are looked up; the tag is
        // separate, so Hand, Eye and Spike share one.
        auto part = [&](const std::string& name, const std::string& tag) -> eng::SceneObject& {
            eng::SceneObject& t = world().createTemplate(name);
            t.setTag(tag);
            Info::get().body.allParts[name] = &t;
            return t;
        };
        part("Leg", "Leg").addComponent<eng::Animation>();
        eng::SceneObject& hand = part("Hand", "Untagged");
        eng::SceneObject& attach = hand.createChild("Attach");
        hand.addComponent<Hand>().parent = &attach.node();
        part("Claw", "Claw");
        part("Eye", "Untagged");
        part("Spike", "Untagged");
        for (const char* name : {"MeatMouth", "PlantMouth"}) {
            eng::SceneObject& m = world().createTemplate(name);
            m.addComponent<eng::Animation>();
            Info::get().body.mouth.emplace_back(&m);
        }
        Scene::get().current = SceneName::Game;
    }
    // Runs before the base class destroys the world, so the shared lists drop their pointers while
    // the templates still exist. Progress is not reset here: a test must set the entries it reads.
    ~LoaderTest() override {
        Info::get().body.allParts.clear();
        Info::get().body.mouth.clear();
        Scene::get().current = SceneName::Menu;
    }
    // Position is 0.3, 0.2, 0.1, rotation 30 degrees about z and size 10. A true copy asks for a
    // mirrored twin; a true hand marks a holder for the entry that follows it.
    static Progress::ImprovementInfo entry(std::string name, bool copy = true, bool hand = false) {
        return Progress::ImprovementInfo(std::move(name), 0.3f, 0.2f, 0.1f, 30, copy, 10, hand);
    }
    // Children of the model after the body the template brings (none here).
    std::vector<std::string> parts(Creature& c) {
        // Names come in child order, so comparing them checks the order of placing too. Root is
        // the node makeCreature itself puts under the model.
        std::vector<std::string> out;
        for (eng::Node* n : c.model->children())
            if (n->object().name() != "Root") out.push_back(n->object().name());
        return out;
    }
};

TEST_F(LoaderTest, AStoredPartIsPlacedFromTheSideInTheEditorAndFromAboveInPlay) {
    // Editor: the stored values come back as they were taken.
    Scene::get().current = SceneName::CreatureEditor;
    eng::SceneObject& container = world().create("Container");
    eng::SceneObject& part = world().create("Eye");
    Progress::get().ApplyImprovement(part.node(), container.node(), entry("Eye"), 1);
    ASSERT_EQ(container.node().childCount(), 2);
    eng::Node& main = *container.node().child(0);
    eng::Node& mirror = *container.node().child(1);
    // The main part goes to the negative side, x -0.3, and the mirror to 0.3. The mirror also
    // turns by -30 instead of 30, and its negative x scale flips the shape.
    EXPECT_NEAR(main.localPosition().x, -0.3f, 1e-6);
    EXPECT_NEAR(main.localPosition().y, 0.2f, 1e-6);
    EXPECT_NEAR(main.localPosition().z, 0.1f, 1e-6);
    EXPECT_TRUE(sameRotation(main.localRotation(), {0, 0, 30}));
    EXPECT_NEAR(mirror.localPosition().x, 0.3f, 1e-6);
    EXPECT_TRUE(sameRotation(mirror.localRotation(), {0, 0, -30}));
    EXPECT_LT(mirror.localScale().x, 0);

    // Taken back into the record: the same entry.
    Progress::get().improvementInfos.assign(1, {});
    // Reading back undoes the sign change: x -0.3 on the main node becomes 0.3 again. The blank
    // entry assigned above is the slot that gets filled.
    ASSERT_TRUE(Progress::get().SetImprovement(main, mirror, 0, {}));
    const auto& e = Progress::get().improvementInfos[0];
    EXPECT_NEAR(e.posX, 0.3f, 1e-6);
    EXPECT_NEAR(e.posY, 0.2f, 1e-6);
    EXPECT_NEAR(e.posZ, 0.1f, 1e-6);
    EXPECT_NEAR(e.rotZ, 30, 1e-4);
    EXPECT_TRUE(e.copy);
    EXPECT_EQ(e.size, 10);

    // In play, dressed by the loader.
    Scene::get().current = SceneName::Game;
    Progress::get().improvementInfos = {entry("Eye")};
    Creature& c = makeCreature();
    CreatureLoader::Fill(c, false);
    std::vector<eng::Node*> placed;
    for (eng::Node* n : c.model->children())
        if (n->object().name() == "Eye") placed.push_back(n);
    ASSERT_EQ(placed.size(), 2u);
    // Play uses smaller numbers: x is 0.3 * 0.625 = 0.1875, with the main part again on the
    // negative side. The stored 30 degrees is added to 270 for the main part, giving 300, and
    // subtracted for the mirror, giving 240.
    EXPECT_NEAR(placed[0]->localPosition().x, -0.1875f, 1e-6);
    EXPECT_NEAR(placed[0]->localPosition().y, -0.125f, 1e-6);
    EXPECT_NEAR(placed[0]->localPosition().z, 0.03125f, 1e-6);
    EXPECT_TRUE(sameRotation(placed[0]->localRotation(), {300, 90, -90}));
    EXPECT_NEAR(placed[1]->localPosition().x, 0.1875f, 1e-6);
    EXPECT_TRUE(sameRotation(placed[1]->localRotation(), {240, 90, -90}));
}

TEST_F(LoaderTest, TheRecordListsLegsFromTheLowestUpThenTheRest) {
    Scene::get().current = SceneName::CreatureEditor;
    eng::SceneObject& container = world().create("Container");
    // Builds one part as the editor holds it: two wrappers at x -0.2 and 0.2, each with an
    // instance of the template inside. With copyShown false the second is inactive, which means a
    // part without a mirror.
    auto place = [&](const std::string& name, float y, bool copyShown) {
        for (int k = 0; k < 2; ++k) {
            eng::SceneObject& wrapper = world().create(name, &container.node());
            wrapper.node().setLocalPosition({k == 0 ? -0.2f : 0.2f, y, 0});
            eng::instantiate(*Info::get().body.allParts[name], &wrapper.node());
            if (k == 1 && !copyShown) wrapper.setActive(false);
        }
    };
    // Placed out of order, so the legs must be both moved ahead of the eye and sorted by height.
    // The eight wrappers are read in pairs and give four entries.
    place("Eye", 0.5f, true);
    place("Leg", 1.0f, true);
    place("Leg", -0.5f, false);
    place("Leg", 0.2f, true);
    ASSERT_TRUE(Progress::get().SetImprovements(container.node()));
    ASSERT_EQ(Progress::get().improvementInfos.size(), 4u);
    const float ys[] = {-0.5f, 0.2f, 1.0f};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Progress::get().improvementInfos[k].name, "Leg");
        EXPECT_NEAR(Progress::get().improvementInfos[k].posY, ys[k], 1e-6);
    }
    EXPECT_FALSE(Progress::get().improvementInfos[0].copy);  // a lone leg is enough
    EXPECT_EQ(Progress::get().improvementInfos[3].name, "Eye");
}

TEST_F(LoaderTest, NoLegChangesNothingAndAnInactivePartIsLeftOut) {
    Scene::get().current = SceneName::CreatureEditor;
    Progress::get().improvementInfos = {entry("Spike")};
    eng::SceneObject& container = world().create("Container");
    for (int k = 0; k < 2; ++k)
        eng::instantiate(*Info::get().body.allParts["Eye"],
                         &world().create("Eye", &container.node()).node());
    // Without a leg the call returns false and leaves the old record, the Spike, as it was.
    EXPECT_FALSE(Progress::get().SetImprovements(container.node()));
    EXPECT_EQ(Progress::get().improvementInfos.size(), 1u);
    EXPECT_EQ(Progress::get().improvementInfos[0].name, "Spike");

    for (int k = 0; k < 2; ++k)
        eng::instantiate(*Info::get().body.allParts["Leg"],
                         &world().create("Leg", &container.node()).node());
    // Hiding the main node drops the whole pair, although the mirror, child 1, is still active.
    // Hiding only the mirror would keep the entry and clear its copy flag.
    container.node().child(0)->object().setActive(false);  // the eye is being dragged
    ASSERT_TRUE(Progress::get().SetImprovements(container.node()));
    ASSERT_EQ(Progress::get().improvementInfos.size(), 1u);
    EXPECT_EQ(Progress::get().improvementInfos[0].name, "Leg");
}

TEST_F(LoaderTest, HeldPartsHangOnTheirHoldersAndLegsAnimateInOrder) {
    // A holder takes the entry right after it. The legs come to 2 + 1 + 2 = 5, the first hand and
    // its mirror take a claw each, and the single hand takes the spike.
    Progress::get().improvementInfos = {
        entry("Leg"),  entry("Leg", false),        entry("Leg"),         entry("Hand", true, true),
        entry("Claw"), entry("Hand", false, true), entry("Spike", false)};
    Creature& c = makeCreature();
    const CreatureLoader loader = CreatureLoader::Fill(c, false);
    EXPECT_EQ(c.legsAnimation.size(), 5u);
    ASSERT_EQ(loader.claws.size(), 2u);
    ASSERT_EQ(loader.spikes.size(), 1u);
    for (Hand* h : loader.claws) {
        ASSERT_TRUE(h->child);
        EXPECT_EQ(h->child->object().name(), "Claw");
        EXPECT_EQ(h->child->parent(), h->parent.get());
        // A held part sits exactly on the attachment point; the position in its own entry does not
        // move it.
        EXPECT_NEAR(glm::length(h->child->localPosition()), 0, 1e-6);
    }
    EXPECT_EQ(loader.claws[0]->object().node().parent(), c.model.get());
    EXPECT_EQ(loader.spikes[0]->child->object().name(), "Spike");
    // Under the model: 5 legs, 2 hands holding the claws, 1 hand holding the spike.
    EXPECT_EQ(parts(c), (std::vector<std::string>{"Leg", "Leg", "Leg", "Leg", "Leg", "Hand", "Hand",
                                                  "Hand"}));
}

TEST_F(LoaderTest, ADamagedRecordDressesWhatItCan) {
    CreatureLoader::Record r;
    r.foodType = 7;  // neither meat nor plant: meat
    r.improvementInfos = {entry("Leg"),
                          entry("Wheel"),
                          entry("Gone", true, true),
                          entry("Claw"),
                          entry("Hand", true, true),
                          entry("Rocket"),
                          entry("Eye", false)};
    // An ability's index is its button, so the unregistered Teleport must leave an empty slot;
    // dropping it would move Marker to button 0.
    r.abilities = {{"Teleport", 2}, {"Marker", 1}};
    r.passiveAbility = {"Antidote", 5};
    AbilityRegistry::Register("Marker", [](Creature& c, int level, const HeldParts&) {
        return std::make_unique<Marker>(c, level);
    });
    Creature& c = makeCreature();
    const CreatureLoader loader = CreatureLoader::Fill(c, r, true);
    // The unknown part, the unknown holder with what it held, and the unknown held part are
    // left out; the hand that held nothing stays.
    EXPECT_EQ(parts(c), (std::vector<std::string>{"Leg", "Leg", "Hand", "Hand", "Eye"}));
    EXPECT_TRUE(loader.claws.empty());
    EXPECT_TRUE(loader.spikes.empty());
    EXPECT_TRUE(c.meatEater);
    EXPECT_EQ(c.body->node().child(0)->object().layer(), Layer::SceneObject::meatMouth);
    ASSERT_EQ(c.abilities.size(), 2u);
    EXPECT_EQ(c.abilities[0], nullptr);  // button 0 stays empty, button 1 still works
    ASSERT_NE(c.abilities[1], nullptr);
    EXPECT_EQ(c.abilities[1]->level, 1);
    EXPECT_FLOAT_EQ(c.poisonResistence, 0);  // clamped to level 1: immune
}

TEST_F(LoaderTest, PassivesAndTheGallery) {
    // Resistance is 1 without Antidote, 0.5 at its level 0 and 0 at level 1, so a smaller number
    // means better protection.
    struct Case {
        const char* name;
        int level;
        float resistance;
        bool web, swim;
    } cases[] = {{"Antidote", 0, 0.5f, false, false},
                 {"Antidote", 1, 0.0f, false, false},
                 {"Spider", 0, 1.0f, true, false},
                 {"Swimming", 1, 1.0f, false, true},
                 {"", 0, 1.0f, false, false}};
    for (const auto& k : cases) {
        CreatureLoader::Record r;
        r.foodType = 1;
        r.improvementInfos = {entry("Leg")};
        r.passiveAbility = {k.name, k.level};
        Creature& c = makeCreature();
        CreatureLoader::Fill(c, r, true);
        EXPECT_FLOAT_EQ(c.poisonResistence, k.resistance) << k.name << k.level;
        EXPECT_EQ(c.webWalker, k.web);
        EXPECT_EQ(c.swim, k.swim);
        EXPECT_FALSE(c.meatEater);
        // makeCreature puts the mouth on the meatMouth layer, so this proves that Fill changed it.
        EXPECT_EQ(c.body->node().child(0)->object().layer(), Layer::SceneObject::plantMouth);
        EXPECT_TRUE(c.mouthAnimation);
    }
    // The gallery dresses the body only.
    CreatureLoader::Record r;
    r.abilities = {{"Marker", 0}};
    r.passiveAbility = {"Spider", 0};
    Creature& gallery = makeCreature();
    CreatureLoader::Fill(gallery, r, false);
    // With false as the last argument the list stays empty, whereas the damaged record kept a slot
    // even for an unknown ability.
    EXPECT_TRUE(gallery.abilities.empty());
    EXPECT_FALSE(gallery.webWalker);
}

TEST_F(LoaderTest, BodyShapeScalesTheBones) {
    Progress::get().bodyShape = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f};
    Progress::get().improvementInfos = {entry("Leg")};
    Creature& c = makeCreature();
    CreatureLoader::Fill(c, false);
    const eng::Node& skeleton = *c.head->parent();
    // The bones are children 0 to 8 because makeCreature creates them before the head. A shape
    // value scales x and z and leaves y at 1.
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(skeleton.child(i)->localScale().x, Progress::get().bodyShape[i]);
        EXPECT_FLOAT_EQ(skeleton.child(i)->localScale().y, 1);
        EXPECT_FLOAT_EQ(skeleton.child(i)->localScale().z, Progress::get().bodyShape[i]);
    }
    EXPECT_FLOAT_EQ(c.head->localScale().x, 1);  // the head is not a bone
    // The fixture does not restore Progress, so this shape would otherwise reach creatures dressed
    // later.
    Progress::get().bodyShape = {};
    Progress::get().improvementInfos.clear();
}
