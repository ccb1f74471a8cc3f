/*
 * Times a full headless game frame against a bare Box2D step of the same bodies. EnemyStageWorld
 * builds a populated stage and advances it frame by frame; RawMirror copies that stage's simulated
 * colliders into its own b2World. After each stage frame the mirror records the velocities of its
 * dynamic bodies, and once a round's frames are done it replays them in the same order. The stage
 * lives on from round to round, while the mirror is rebuilt each round from wherever the stage
 * then stands.
 */
#include "EnemyStage.hpp"
#include "core/Templates.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "bench/support/StageZeroWorld.hpp"
#include "content/creature/CreatureTemplates.hpp"
#include "content/enemies/EnemyArea.hpp"
#include "content/enemies/EnemyRoster.hpp"
#include "content/lands/Lands.hpp"
#include "content/physics/LayerTable.hpp"
#include "core/General.hpp"
#include "core/Info.hpp"
#include "core/Library.hpp"
#include "core/Scene.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"
#include "map/Map.hpp"
#include "map/MapCreator.hpp"
#include "map/StageLands.hpp"
#include "play/creature/Player.hpp"
#include "play/enemy/CreatureController.hpp"
#include "play/food/FruitTree.hpp"
#include "play/food/MushroomController.hpp"

namespace bench {

namespace {

constexpr int trees = 60;
// Also the divisor that turns a round's totals into time per frame. At the replay's step of 1/30
// s, 300 frames are ten simulated seconds.
constexpr int framesPerRound = 300;

// The stage under test. A non-empty failure means construction stopped early with player still
// null, so frame() may only be called after failure has been found empty.
struct EnemyStageWorld {
    EnemyStageWorld() {
        eng::World& w = runner.world();
        eng::Physics2D& physics = *w.system<eng::Physics2D>();
        // The layer table goes in before any map or creature is made; RawMirror later takes its
        // filter from this same physics system.
        content::applyLayerTable(physics);
        physics_ = &physics;
        const content::CreatureContent templates = gameTemplates(w);
        Info::get().emptyTransform = &w.create("Empty").node();

        const StageZeroMap map = buildStageZeroMap(w, trees);
        if (!map.failure.empty()) {
            failure = map.failure;
            return;
        }
        player = placePlayer(templates, map.start);
        auto& population = w.create("CreatureController").addComponent<CreatureController>();
        content::addEnemyArea(population);
        player->creatureController = &population;
        const content::EnemyRoster roster = content::enemyRoster(w);
        const int meatSizes[] = {-1, 0, 1, 2};
        // Start sizes are written on the roster's own objects before the population receives them.
        // The roster must hold at least four meat and two plant entries, each with a Creature
        // component.
        for (int i = 0; i < 4; ++i) {
            roster.meat[size_t(i)]->getComponent<Creature>()->startSize = meatSizes[i];
            population.meatEnemies.push_back(roster.meat[size_t(i)]);
        }
        // 2 * i gives the two plant eaters start sizes 0 and 2.
        for (int i = 0; i < 2; ++i) {
            roster.plant[size_t(i)]->getComponent<Creature>()->startSize = 2 * i;
            population.plantEnemies.push_back(roster.plant[size_t(i)]);
        }
        w.create("Mushrooms").addComponent<MushroomController>();
        // Every mushroom set, every tree with its fruit, the population full.
        for (int i = 0; i < 40 * 30; ++i)
            frame();
    }

    void frame() {
        // The heading turns 0.03 rad a frame, so a full circle takes about 209 frames and the 1200
        // warm-up frames make nearly six turns.
        angle += 0.03f;
        // Healed every frame, so a hunted player walks on and the frame stays a stage's.
        player->health = player->maxHealth;
        // The move is given before the runner advances, so the frame about to run already sees it.
        // Cosine and sine keep the direction at unit length.
        player->Move({std::cos(angle), std::sin(angle)});
        runner.frames(1);
    }

    // Called by the initializer of runner while the object is still being built, so it is static
    // and reads no member.
    static eng::AppConfig config() {
        eng::AppConfig c;
        c.dataDir = "/tmp/hatchling-bench";
        return c;
    }

    // The world of a headless run, every system in it (the renderer with the null backend).
    eng::HeadlessRunner runner{eng::HeadlessRunner::everySystem, config()};
    // Borrowed from the runner's world, which must outlive every use of it.
    eng::Physics2D* physics_ = nullptr;
    Player* player = nullptr;
    float angle = 0;
    std::string failure;
};

// The same bodies and fixtures straight in Box2D, with the game's layer table as its filter.
class RawMirror : public b2ContactFilter, public b2ContactListener {
public:
    // Colliders that share a Rigidbody2D become fixtures of one b2Body, found again through the
    // mirrored map. Colliders without one all go on a single static ground body. What is copied is
    // the stage at this moment: bodies that appear later are not added.
    explicit RawMirror(EnemyStageWorld& stage) : table_(stage.physics_->collisionTable()) {
        world_.SetContactFilter(this);
        world_.SetContactListener(this);
        std::map<const eng::Rigidbody2D*, b2Body*> mirrored;
        b2BodyDef staticDef;
        // A default body definition is static and sits at the origin, so on this body world
        // coordinates serve directly as fixture coordinates.
        b2Body* ground = world_.CreateBody(&staticDef);
        for (eng::Collider2D* c : stage.runner.world().findObjectsOfType<eng::Collider2D>()) {
            if (!c->isSimulated()) continue;
            const eng::Rigidbody2D* rb = c->attachedRigidbody();
            b2Body* body = ground;
            glm::mat3 toFrame = eng::nodeToWorld2D(c->node());
            if (rb) {
                auto it = mirrored.find(rb);
                if (it == mirrored.end()) {
                    b2BodyDef def;
                    def.type = rb->bodyType() == eng::BodyType2D::Dynamic     ? b2_dynamicBody
                               : rb->bodyType() == eng::BodyType2D::Kinematic ? b2_kinematicBody
                                                                              : b2_staticBody;
                    const glm::vec2 p = rb->position();
                    def.position.Set(p.x, p.y);
                    def.angle = glm::radians(rb->rotation());
                    // The mirror's world has no gravity either; motion comes from the velocities
                    // that replay() sets.
                    def.gravityScale = 0;
                    def.linearDamping = rb->drag();
                    it = mirrored.emplace(rb, world_.CreateBody(&def)).first;
                    // Dynamic bodies alone are recorded and replayed. Kinematic and static ones
                    // stay where they stood when the mirror was built.
                    if (def.type == b2_dynamicBody)
                        moving_.push_back({c->attachedRigidbody(), it->second});
                }
                body = it->second;
                // With a body of its own, the shape must be expressed relative to that body's
                // pose, not to the world as for the ground.
                toFrame = eng::nodeToFrame(c->node(), eng::poseOf(rb->node()));
            }
            // One collider can yield several shapes, up to kMaxShapes, and each becomes a fixture
            // of its own.
            eng::Shape2D shapes[eng::Collider2D::kMaxShapes];
            const int n = c->shapes(toFrame, shapes);
            for (int k = 0; k < n; ++k) {
                // Both shapes live for this pass only, which is enough because CreateFixture
                // clones the shape it is given.
                b2CircleShape circle;
                b2PolygonShape box;
                b2FixtureDef fd;
                if (shapes[k].kind == eng::Shape2D::Kind::Circle) {
                    circle.m_p.Set(shapes[k].center.x, shapes[k].center.y);
                    circle.m_radius = shapes[k].radius;
                    fd.shape = &circle;
                } else {
                    box.SetAsBox(shapes[k].halfExtents.x, shapes[k].halfExtents.y,
                                 b2Vec2(shapes[k].center.x, shapes[k].center.y), shapes[k].angle);
                    fd.shape = &box;
                }
                fd.isSensor = c->isTrigger();
                fd.density = 1;
                // The layer number itself is stored in the pointer-sized user data; ShouldCollide
                // casts it back to look the pair up.
                fd.userData.pointer = static_cast<uintptr_t>(c->layer());
                body->CreateFixture(&fd);
            }
        }
    }

    // Replaces Box2D's category and mask test. A pair refused here gets no contact, so the solver
    // spends no time on it.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return table_.collides(static_cast<int>(a->GetUserData().pointer),
                               static_cast<int>(b->GetUserData().pointer));
    }
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }

    // What each moving body of the stage did in one frame, to replay here.
    struct Move {
        glm::vec2 velocity{0};
        float spin = 0;  // radians per second
    };
    // The moves of the stage's bodies after the frame it just ran (a body gone stands still).
    void record() {
        // Entry i belongs to moving_[i]; that list does not change after the constructor, so the
        // indices still match at replay. Entries start at zero velocity.
        std::vector<Move>& frame = moves_.emplace_back(moving_.size());
        for (size_t i = 0; i < moving_.size(); ++i)
            if (const eng::Rigidbody2D* rb = moving_[i].first.get())
                frame[i] = {rb->velocity(), glm::radians(rb->angularVelocity())};
    }
    // The recorded frame's step: the same bodies moving as the stage's own did.
    void replay(size_t frame) {
        // The frame must already be recorded, and frames must be replayed in order from 0, since
        // each step starts where the last one left the bodies. Velocities are set but positions
        // are never corrected.
        const std::vector<Move>& moves = moves_[frame];
        for (size_t i = 0; i < moving_.size(); ++i) {
            moving_[i].second->SetLinearVelocity(b2Vec2(moves[i].velocity.x, moves[i].velocity.y));
            moving_[i].second->SetAngularVelocity(moves[i].spin);
        }
        world_.Step(1.0f / 30.0f, 8, 3);
    }
    size_t recorded() const { return moves_.size(); }

    // Includes the shared ground body.
    int bodies() const { return world_.GetBodyCount(); }
    int events = 0;

private:
    eng::CollisionTable table_;
    b2World world_{b2Vec2(0, 0)};
    // The Ref lets record() notice that a stage body is gone; the b2Body beside it belongs to
    // world_.
    std::vector<std::pair<eng::Ref<eng::Rigidbody2D>, b2Body*>> moving_;
    std::vector<std::vector<Move>> moves_;
};

}  // namespace

// Builds the stage once, so its warm-up frames stay outside the timing, then runs five rounds and
// prints the best of each measure.
void printEnemyStageRatio() {
    using clock = std::chrono::steady_clock;
    EnemyStageWorld stage;
    if (!stage.failure.empty()) {
        std::printf("\nenemy stage: the map did not build: %s\n", stage.failure.c_str());
        return;
    }
    // Each round mirrors the stage as it stands, runs the stage's frames (timed), recording
    // every body's moves after each one, then replays those moves on the mirror (timed): both
    // sides move the same bodies the same way over the same frames.
    double engine = 1e30, raw = 1e30, ratio = 1e30;
    // Both are overwritten in each round, so the printed counts are those of the last round.
    int enemies = 0, bodies = 0;
    for (int round = 0; round < 5; ++round) {
        RawMirror mirror(stage);
        bodies = mirror.bodies();
        double frames = 0;
        for (int i = 0; i < framesPerRound; ++i) {
            // The clock is read again before record(), which keeps the cost of recording out of
            // the stage's time.
            const auto t0 = clock::now();
            stage.frame();
            frames += std::chrono::duration<double, std::milli>(clock::now() - t0).count();
            mirror.record();
        }
        enemies = Library::get().creatureController
                      ? Library::get().creatureController->amountOfEnemies
                      : 0;
        const auto t0 = clock::now();
        for (size_t i = 0; i < mirror.recorded(); ++i)
            mirror.replay(i);
        const double steps = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
        engine = std::min(engine, frames / framesPerRound);
        raw = std::min(raw, steps / framesPerRound);
        // The lowest ratio of a single round, not engine / raw. With rounds of 6 against 3 ms and
        // 5 against 2 ms, the lines show 2 and 5 ms but the ratio is 2.0, not 2.5.
        ratio = std::min(ratio, frames / steps);
    }
    std::printf(
        "\nfull stage frame (stage 0: player, %d enemies with sensors, 50 mushrooms, %d "
        "trees; %d bodies)\n",
        enemies, trees, bodies);
    std::printf("  raw Box2D step, the same bodies making the same moves %8.3f ms\n", raw);
    std::printf("  full headless stage frame                             %8.3f ms\n", engine);
    std::printf("  ratio %.2f (best round; goal 2)\n", ratio);
}

}  // namespace bench
