/*
 * Takes a checkpoint of the state of play at regular frames, as plain numbers with a 64-bit hash
 * over them, so that two runs can be compared and the place where they part narrowed down. At the
 * end of a frame that is due, endFrame calls take(), which reads the world and hashes what it
 * read. The first checkpoints, up to a set number, are stored whole; later ones are folded into
 * one running hash with a count and a first frame, so a long run does not grow the list.
 * reportFingerprint writes out both.
 */
#include "diagnostics/report/StateFingerprint.hpp"

#include <cstring>
#include <memory>

#include <fmt/format.h>

#include "core/Library.hpp"
#include "diagnostics/autoplay/EnemyBodies.hpp"
#include "engine/core/World.hpp"
#include "play/creature/Creature.hpp"
#include "play/creature/Player.hpp"
#include "play/food/Bush.hpp"
#include "play/food/Fruit.hpp"
#include "play/food/MushroomController.hpp"
#include "play/stage/Controller.hpp"

namespace diagnostics {

namespace {

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void add(double v) {
        // Floats go in as their bits, so the slightest difference shows.
        uint64_t bits = 0;
        // Copying the bytes is the defined way to read a double's bits. It also means 0.0 and -0.0
        // hash differently, though they compare equal.
        std::memcpy(&bits, &v, sizeof bits);
        addBits(bits);
    }
    void addBits(uint64_t bits) {
        // The bytes are taken by shifting, lowest first, so the result does not depend on the
        // machine's byte order: 0x0102 goes in as 02, 01 and six zeros. Order matters, as each
        // step multiplies what came before; overflow simply wraps.
        for (int i = 0; i < 8; ++i) {
            h ^= (bits >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    }
    void add(const std::vector<double>& vs) {
        // The length goes in first so that neighbouring lists cannot blur: {1} then {2, 3} feeds
        // 1, 1, 2, 2, 3, while {1, 2} then {3} feeds 2, 1, 2, 1, 3.
        add(static_cast<double>(vs.size()));
        for (double v : vs)
            add(v);
    }
};

}  // namespace

Checkpoint StateFingerprint::take(eng::World& world) {
    Checkpoint c;
    c.frame = world.time().frameCount;
    c.scene = world.activeScene();
    // The player may be missing or already destroyed; its numbers are then not filled in.
    if (Player* p = Library::get().player.get(); p && !p->isDestroyed()) {
        const glm::vec3 at = p->GetPosition();
        c.player = {at.x, at.y, at.z, p->health, p->stamina, p->size};
    }
    if (const Controller* controller = world.findObjectOfType<Controller>())
        c.DNA = controller->DNA;
    const EnemyBodies bodies = enemyBodies();
    // Each enemy adds three numbers, in list order, so the same enemies listed in another order
    // give another hash.
    for (const auto* list : {&bodies.meatEaters, &bodies.plantEaters})
        for (const Creature* e : *list) {
            const glm::vec3 at = e->GetPosition();
            c.enemies.insert(c.enemies.end(), {at.x, at.y, e->health});
        }
    if (world.findObjectOfType<Controller>()) {
        const MushroomController* grower = world.findObjectOfType<MushroomController>();
        double fruits = 0, mushrooms = 0;
        for (const Fruit* f : world.findObjectsOfType<Fruit>())
            ++(grower && f->fruitController == grower ? mushrooms : fruits);
        c.food = {double(world.findObjectsOfType<Bush>().size()), fruits, mushrooms};
    }
    // The hash depends on these fields and their order. Adding, dropping or moving one changes it,
    // and reports made before and after can no longer be compared by hash. The frame is included,
    // so equal states at different frames differ too.
    Fnv f;
    f.add(double(c.frame));
    f.add(double(c.scene));
    f.add(c.player);
    f.add(c.DNA);
    f.add(c.enemies);
    f.add(c.food);
    c.hash = f.h;
    return c;
}

void StateFingerprint::endFrame(eng::World& world) {
    const uint64_t frame = world.time().frameCount;
    // Frame 0 divides evenly by any interval, so it has to be ruled out by itself.
    if (frame == 0 || frame % every != 0) return;
    if (checkpoints_.size() < kept) {
        checkpoints_.push_back(take(world));
        return;
    }
    Fnv f;
    // The first folded checkpoint starts from Fnv's own starting value, and later ones resume from
    // the stored hash. The result is the same as one hash run over all the folded checkpoints'
    // hashes in order.
    if (rest_.count == 0)
        rest_.firstFrame = frame;
    else
        f.h = rest_.hash;
    f.addBits(take(world).hash);
    rest_.hash = f.h;
    ++rest_.count;
}

StateFingerprint& addStateFingerprint(eng::World& world) {
    // The cast relies on addSystem returning the very system it was given.
    return static_cast<StateFingerprint&>(world.addSystem(std::make_unique<StateFingerprint>()));
}

void reportFingerprint(eng::World& world, JsonObject& out) {
    const StateFingerprint* watcher = world.system<StateFingerprint>();
    if (!watcher) {
        out.setNull("fingerprint");
        return;
    }
    std::vector<JsonObject> list;
    for (const Checkpoint& c : watcher->checkpoints()) {
        JsonObject o;
        o.set("frame", static_cast<double>(c.frame));
        // Written as a string of 16 hex digits, padded with zeros, because a double cannot hold
        // every 64-bit value exactly.
        o.set("hash", fmt::format("{:016x}", c.hash));
        o.set("scene", c.scene);
        o.set("player", c.player);
        o.set("DNA", c.DNA);
        o.set("enemies", c.enemies);
        o.set("food", c.food);
        list.push_back(std::move(o));
    }
    out.set("fingerprint", list);
    // Only a run past the kept checkpoints has it, so every shorter report stays as it was.
    if (const StateFingerprint::Rest& rest = watcher->rest(); rest.count > 0) {
        JsonObject o;
        o.set("from", static_cast<double>(rest.firstFrame));
        o.set("checkpoints", static_cast<double>(rest.count));
        o.set("hash", fmt::format("{:016x}", rest.hash));
        out.set("fingerprintRest", o);
    }
}

}  // namespace diagnostics
