/*
 * Builds the templates for creatures, meat and the poison effect, and hands them to the rest of
 * the game. One layout routine wires the physics and visible halves of a creature, and the plain
 * creature, the player and the bare enemy all go through it. The world's template registry is the
 * shared state: it is searched by name before anything is made, so repeated calls yield the same
 * templates. The content must be gathered first, because the enemy builder takes its skin material
 * and addGeneral passes its templates on.
 */
#include "content/creature/CreatureTemplates.hpp"
#include "core/Templates.hpp"

#include "abilities/Abilities.hpp"
#include "abilities/AirBomb.hpp"
#include "abilities/Camouflage.hpp"
#include "abilities/Claw.hpp"
#include "abilities/Cobweb.hpp"
#include "abilities/DiggingAction.hpp"
#include "abilities/Shooting.hpp"
#include "abilities/Sonar.hpp"
#include "content/abilities/AttackTemplates.hpp"
#include "content/abilities/MovementContent.hpp"
#include "content/abilities/SonarTemplates.hpp"
#include "content/creature/CreatureBody.hpp"
#include "content/creature/CreatureSounds.hpp"
#include "content/creature/PartShapes.hpp"
#include "content/enemies/EnemyHealthBar.hpp"
#include "content/physics/LayerTable.hpp"
#include "core/General.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/physics2d/CapsuleCollider2D.hpp"
#include "engine/physics2d/CircleCollider2D.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystemRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "play/creature/Player.hpp"
#include "play/enemy/Enemy.hpp"
#include "play/food/Carrion.hpp"
#include "play/food/Meat.hpp"
#include "play/food/Mouth.hpp"

namespace content {

namespace {

constexpr glm::vec2 shellSize{0.8f, 2.1f};
constexpr glm::vec2 bodySize{0.85f, 2.0f};
// Measured from the body's centre, with −y ahead. The mouth circle covers −1.45 to −1.05, so it
// starts 0.05 beyond the front of the body box (2.0 long, ending at −1.0) and right at the tip of
// the capsule (2.1 long, ending at −1.05). Changing any of these sizes shifts that fit.
constexpr float mouthReach = -1.25f;
constexpr float mouthRadius = 0.2f;

}  // namespace

// The callers add the component to root first; this builds the nodes under root and points the
// component at them. Physics is created before Model, and Mouth is the first child of Body, which
// keeps the child order the game relies on.
void layOutCreature(eng::SceneObject& root, Creature& c, const eng::MaterialPtr& skin) {
    eng::SceneObject& physics = root.createChild("Physics");
    physics.setLayer(layers::creatureShell);
    auto& rb = physics.addComponent<eng::Rigidbody2D>();
    rb.setGravityScale(0);
    auto& shell = physics.addComponent<eng::CapsuleCollider2D>();
    shell.setSize(shellSize);

    eng::SceneObject& body = physics.createChild("Body");
    body.setLayer(layers::meat);
    // Solid, so that water stops a walking body (a swimmer's is on the layer water lets
    // through), mountains and other bodies push it; mouths still feel it as food.
    auto& edible = body.addComponent<eng::BoxCollider2D>();
    edible.setSize(bodySize);
    auto& carrion = body.addComponent<Carrion>();
    eng::SceneObject& mouth = body.createChild("Mouth");
    mouth.setLayer(layers::meatMouth);
    mouth.node().setLocalPosition({0, mouthReach, 0});
    auto& bite = mouth.addComponent<eng::CircleCollider2D>();
    bite.setRadius(mouthRadius);
    bite.setIsTrigger(true);
    // The bite lives where the trigger is, on the physics side: the visible mouth on the head
    // has no collider and only plays the bite.
    mouth.addComponent<Mouth>().creature = &c;

    eng::SceneObject& model = root.createChild("Model");
    eng::SceneObject& lifted = model.createChild("Root");
    // Up is −z, so the negative height raises the body. The lift sits on this inner node, leaving
    // the Model node's own position free to follow the physics node.
    lifted.node().setLocalPosition({0, 0, -creatureBody::restingHeight});
    const BuiltBody built = buildCreatureBody(lifted, skin);

    // The creature's transform is the physics node, not root, because the rigid body moves that
    // node. The carrion gets a link back, so whatever finds it can reach its creature.
    c.transform = &physics.node();
    c.rigidbody = &rb;
    c.capsuleCollider = &shell;
    c.body = &body;
    c.carrion = &carrion;
    c.model = &model.node();
    c.root = &lifted.node();
    c.head = &built.head->node();
    c.headAnimation = built.headAnimation;
    carrion.creature = &c;
}

namespace {

eng::SceneObject& buildMeat(eng::World& world, const eng::MaterialPtr& material) {
    eng::SceneObject& t = world.createTemplate("Meat");
    world.registerTemplate("Meat", t);
    t.setLayer(layers::meat);
    t.addComponent<Meat>();
    auto& rb = t.addComponent<eng::Rigidbody2D>();
    // Without gravity, drag is what slows a pushed chunk; the circle is a trigger, so chunks don't
    // block bodies.
    rb.setGravityScale(0);
    rb.setDrag(3);
    auto& trigger = t.addComponent<eng::CircleCollider2D>();
    trigger.setRadius(0.3f);
    trigger.setIsTrigger(true);
    LowPolyMesh m;
    m.blob({0, 0, 0.18f}, {0.26f, 0.2f, 0.16f}, {200, 65, 60, 255}, 0.2f, 4);
    m.blob({0.08f, -0.05f, 0.3f}, {0.1f, 0.08f, 0.06f}, {245, 200, 185, 255}, 0.1f, 8);
    m.tube({-0.22f, 0.12f, 0.22f}, {0.1f, 0.2f, 0.26f}, 0.04f, 0.035f, 5, {245, 240, 225, 255},
           {250, 248, 240, 255});
    parts::drawOn(t, m, material);
    return t;
}

eng::SceneObject& buildPoisonEffect(eng::World& world) {
    eng::SceneObject& t = world.createTemplate("PoisonEffect");
    world.registerTemplate("PoisonEffect", t);
    t.node().setLocalPosition({0, 0, -1.2f});
    auto& ps = t.addComponent<eng::ParticleSystem>();
    auto& s = ps.settings();
    // At 14 particles a second, each living 1.3 s, about 18 are alive at once (14 × 1.3 = 18.2),
    // well below the cap of 48.
    s.rate = 14;
    s.lifetime = 1.3f;
    s.speed = 0.6f;
    s.startSize = 0.3f;
    s.endSize = 0.12f;
    s.startColor = {0.45f, 1.0f, 0.3f, 0.9f};
    s.endColor = {0.7f, 1.0f, 0.5f, 0};
    s.gravity = {0, 0, -1.5f};  // bubbles rise toward the camera
    s.maxParticles = 48;
    t.addComponent<eng::ParticleSystemRenderer>();
    return t;
}

// Looked up as "BodyPart/" plus the name, the key partTemplate registers under, and returned in
// this order. A part that is built but not listed here would be absent from the content on later
// calls for the same world.
const char* const legNames[] = {"Digging", "Jumping", "Normal", "Running", "Spider", "Swimming"};
const char* const holderNames[] = {"Hand", "Tail"};
const char* const otherNames[] = {"Claw",       "Shooting",  "Eye",  "Fly Eye", "Snake Eye",
                                  "Spider Eye", "Small Eye", "Wing", "Sonar",   "Cobweb"};

// Templated on the array type, so the loop knows each list's length. A name with no template still
// takes its slot, as an empty reference, and the others keep their places.
template <class Names>
std::vector<eng::Ref<eng::SceneObject>> find(eng::World& world, const Names& names,
                                             const std::string& prefix) {
    std::vector<eng::Ref<eng::SceneObject>> out;
    for (const char* n : names)
        out.emplace_back(world.findTemplate(prefix + n));
    return out;
}

}  // namespace

CreatureContent creatureContent(eng::World& world) {
    // The creatures these templates make are dressed with abilities by name.
    InstallAbilities();
    CreatureContent c;
    // The "Creature" template stands for the whole set: once it exists, the others are looked up
    // instead of made again.
    if (eng::SceneObject* existing = world.findTemplate("Creature")) {
        c.creature = existing;
        c.player = world.findTemplate("Player");
        c.meat = world.findTemplate("Meat");
        c.poisonEffect = world.findTemplate("PoisonEffect");
        c.mouths = {world.findTemplate("Mouth/Meat"), world.findTemplate("Mouth/Plant")};
        c.parts = {find(world, legNames, "BodyPart/"), find(world, holderNames, "BodyPart/"),
                   find(world, otherNames, "BodyPart/")};
        // The skin material isn't looked up by name like the templates, so it is read back from
        // the creature's own skinned renderer.
        if (c.creature)
            if (auto* skin = c.creature->getComponentInChildren<eng::SkinnedMeshRenderer>(true))
                c.skinMaterial = skin->sharedMaterial();
        return c;
    }
    // applySkin finds the body by this exact material name, so the two must change together.
    c.skinMaterial = eng::makeMaterial("Cialo", {1, 1, 1, 1});
    const eng::MaterialPtr partMaterial = eng::makeMaterial("Part", {1, 1, 1, 1});

    eng::SceneObject& creature = world.createTemplate("Creature");
    world.registerTemplate("Creature", creature);
    layOutCreature(creature, creature.addComponent<Creature>(), c.skinMaterial);
    eng::SceneObject& player = world.createTemplate("Player");
    world.registerTemplate("Player", player);
    auto& p = player.addComponent<Player>();
    layOutCreature(player, p, c.skinMaterial);
    auto& bite = player.addComponent<eng::AudioSource>();
    bite.clip = biteSound();
    p.audioSource = &bite;
    c.creature = &creature;
    c.player = &player;
    c.meat = &buildMeat(world, partMaterial);
    c.poisonEffect = &buildPoisonEffect(world);
    c.mouths = buildMouths(world, partMaterial);
    c.parts = buildBodyParts(world, partMaterial);
    return c;
}

void addGeneral(eng::World& world, const CreatureContent& content) {
    eng::SceneObject& o = world.create("General");
    // Kept inactive while its fields are filled: General hands them over when it wakes, so
    // switching it on earlier would pass on empty templates. That is why setActive(true) comes
    // last.
    o.setActive(false);
    auto& g = o.addComponent<General>();
    g.meat = content.meat;
    g.poisonEffect = content.poisonEffect;
    g.healthBar = &enemyHealthBarTemplate(world);
    g.mouth = content.mouths;
    g.legs = content.parts.legs;
    g.hands = content.parts.hands;
    g.bodyParts = content.parts.bodyParts;
    const MovementContent movement = movementContent(world);
    g.camouflageMaterial = movement.camouflageMaterial;
    g.diggingMarker = movement.diggingMarker;
    Templates::get().poisonEffect = content.poisonEffect;
    Templates::get().camouflageMaterial = movement.camouflageMaterial;
    Templates::get().diggingMarker = movement.diggingMarker;
    const AttackTemplates attack = attackTemplates(world);
    const SonarTemplates sonar = sonarTemplates(world);
    g.round = attack.round;
    g.cobweb = attack.cobweb;
    g.airBomb = attack.airBomb;
    g.clawColliderObject = attack.clawCollider;
    g.sonarController = sonar.panel;
    // Published once per process by the first General; a later world (a test, a preview) has
    // templates of its own, so they are set here as well.
    Templates::get().round = attack.round;
    Templates::get().cobweb = attack.cobweb;
    Templates::get().airBomb = attack.airBomb;
    Templates::get().explosion = attack.explosion;
    Templates::get().clawColliderObject = attack.clawCollider;
    Templates::get().stunEffect = attack.stunEffect;
    Templates::get().sonarController = sonar.panel;
    Templates::get().healthBar = g.healthBar;
    o.setActive(true);
}

eng::SceneObject& bareCreatureTemplate(eng::World& w, const CreatureContent& content,
                                       const char* name) {
    // The search goes by name alone: a name that another template holds, such as "Player", returns
    // that one as it is, with no Enemy added.
    if (eng::SceneObject* t = w.findTemplate(name)) return *t;
    eng::SceneObject& t = w.createTemplate(name);
    w.registerTemplate(name, t);
    auto& enemy = t.addComponent<Enemy>();
    layOutCreature(t, enemy, content.skinMaterial);
    enemy.meatEater = true;
    return t;
}

}  // namespace content
