#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "CreatureContentFixture.hpp"
#include "content/enemies/DangerMarker.hpp"
#include "content/enemies/EnemyRoster.hpp"
#include "engine/physics2d/CircleCollider2D.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "play/creature/AbilityRegistry.hpp"
#include "play/creature/Player.hpp"
#include "play/enemy/Enemy.hpp"
#include "play/enemy/Sensor.hpp"

namespace {

class EnemyRosterTest : public CreatureContentTest {
protected:
    EnemyRosterTest() : roster(content::enemyRoster(world())) { Info::get().enemyAbilityLevel = 0; }
    ~EnemyRosterTest() override { Info::get().enemyAbilityLevel = 0; }

    Creature& make(const eng::SceneObject& t) {
        return *eng::instantiate(t).getComponent<Creature>();
    }
    static eng::TexturePtr skinOf(Creature& c) {
        for (auto* r : c.model->object().getComponentsInChildren<eng::SkinnedMeshRenderer>(true))
            if (r->sharedMaterial() && r->sharedMaterial()->name == "Cialo")
                return r->sharedMaterial()->mainTexture;
        return nullptr;
    }

    content::EnemyRoster roster;
};

// Collects everything logged at info level or above while it lives.
class InfoLog {
public:
    InfoLog() : previous_(spdlog::default_logger()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(text_);
        auto logger = std::make_shared<spdlog::logger>("test", sink);
        logger->set_level(spdlog::level::info);
        spdlog::set_default_logger(logger);
    }
    ~InfoLog() { spdlog::set_default_logger(previous_); }
    std::string text() const { return text_.str(); }

private:
    std::shared_ptr<spdlog::logger> previous_;
    std::ostringstream text_;
};

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

}  // namespace

TEST_F(EnemyRosterTest, TemplatesAreRegisteredOnceAndLaidOutAsTheCreature) {
    ASSERT_EQ(roster.meat.size(), 43u);
    ASSERT_EQ(roster.plant.size(), 21u);
    for (size_t i = 0; i < roster.meat.size(); ++i)
        EXPECT_EQ(world().findTemplate("Enemy/Meat/" + std::to_string(i)), roster.meat[i].get());
    for (size_t i = 0; i < roster.plant.size(); ++i)
        EXPECT_EQ(world().findTemplate("Enemy/Plant/" + std::to_string(i)), roster.plant[i].get());
    const content::EnemyRoster again = content::enemyRoster(world());
    EXPECT_EQ(again.meat, roster.meat);
    EXPECT_EQ(again.plant, roster.plant);

    eng::SceneObject& t = *roster.plant[20];
    EXPECT_TRUE(t.isTemplate());
    auto* c = t.getComponent<Creature>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(dynamic_cast<Player*>(c), nullptr) << "the creature's, not the player's";
    EXPECT_FLOAT_EQ(c->speed, content::plantEnemyTable()[20].speed);
    EXPECT_FALSE(c->meatEater);
    // Undressed: the model holds only the body, and the creature template is untouched.
    EXPECT_EQ(c->model->childCount(), 1);
    EXPECT_EQ(templates.creature->getComponent<content::EnemyLook>(), nullptr);
    auto* look = t.getComponent<content::EnemyLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(look->meatEater);
    EXPECT_EQ(look->index, 20);
    EXPECT_FLOAT_EQ(look->sensorRadius, content::plantEnemyTable()[20].sensorRadius);

    // An Enemy steers it; its sensor rides on the physics node, on the sensor layer.
    ASSERT_NE(dynamic_cast<Enemy*>(c), nullptr);
    auto* sensor = c->transform->object().getComponentInChildren<Sensor>(true);
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->enemy.get(), c);
    EXPECT_EQ(sensor->object().layer(), content::layers::sensor);
    auto* trigger = sensor->object().getComponent<eng::CircleCollider2D>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    EXPECT_FLOAT_EQ(trigger->radius(), content::plantEnemyTable()[20].sensorRadius);
    EXPECT_NE(t.getComponent<content::DangerMarker>(), nullptr);
}

// Each enemy wakes dressed from its entry, with no warning: parts on the model (held parts moved
// onto their holders), walking legs, its mouth, its claws and spikes, and its skin.
TEST_F(EnemyRosterTest, EveryTemplateDressesWithoutAWarning) {
    WarningLog log;
    for (bool meat : {true, false}) {
        const auto& table = meat ? content::meatEnemyTable() : content::plantEnemyTable();
        const auto& templatesOfHalf = meat ? roster.meat : roster.plant;
        for (size_t i = 0; i < table.size(); ++i) {
            const content::EnemyEntry& e = table[i];
            SCOPED_TRACE(e.name);
            Creature& c = make(*templatesOfHalf[i]);
            auto* look = c.object().getComponent<content::EnemyLook>();
            ASSERT_TRUE(look->dressed);
            int nodes = 0, held = 0, legs = 0, claws = 0;
            for (const auto& p : e.parts) {
                const int n = p.copy ? 2 : 1;
                ASSERT_TRUE(Info::get().body.allParts.count(p.name)) << p.name;
                nodes += n;
                if (p.name == "Claw" || p.name == "Shooting") held += n;
                if (p.name == "Claw") claws += n;
                if (Info::get().body.allParts[p.name]->compareTag("Leg")) legs += n;
            }
            EXPECT_EQ(c.model->childCount(), 1 + nodes - held);
            EXPECT_EQ(static_cast<int>(c.legsAnimation.size()), legs);
            EXPECT_EQ(static_cast<int>(look->claws.size()), claws);
            EXPECT_EQ(static_cast<int>(look->spikes.size()), held - claws);
            EXPECT_EQ(c.meatEater, meat);
            ASSERT_TRUE(c.mouthAnimation);
            EXPECT_EQ(c.mouthAnimation->object().name(),
                      Info::get().body.mouth[meat ? 0 : 1]->name());
            // Abilities and the passive come with the enemy's own set-up.
            auto& enemy = dynamic_cast<Enemy&>(c);
            EXPECT_EQ(enemy.textAbilities.size(), e.abilities.size());
            EXPECT_EQ(enemy.textPassiveAbility, e.passive);
            enemy.Begin({0, 0, 0});
            EXPECT_EQ(c.webWalker, e.passive == "Spider");
            EXPECT_EQ(c.abilities.size(), e.abilities.size());
            ASSERT_TRUE(skinOf(c));
        }
    }
    runner.frames(2);
    EXPECT_EQ(log.text(), "");
}

// Skins are painted on demand, one per entry, and shared by that entry's enemies.
TEST_F(EnemyRosterTest, SkinsArePaintedOncePerEntry) {
    auto* look = roster.meat[5]->getComponent<content::EnemyLook>();
    ASSERT_TRUE(look->cache);
    for (const auto& s : look->cache->meatSkins)
        EXPECT_FALSE(s) << "nothing painted before an enemy is made";
    Creature& a = make(*roster.meat[5]);
    Creature& b = make(*roster.meat[5]);
    Creature& other = make(*roster.meat[6]);
    ASSERT_TRUE(skinOf(a));
    EXPECT_EQ(skinOf(a), skinOf(b));
    EXPECT_NE(skinOf(a), skinOf(other));
    int painted = 0;
    for (const auto& s : look->cache->meatSkins)
        painted += s != nullptr;
    EXPECT_EQ(painted, 2);
    // The first colour shows where the pattern is plain.
    const eng::Color32 px = skinOf(a)->getPixel(10, 10);
    EXPECT_EQ(px.b, content::meatEnemyTable()[5].colors[0].b);
}

TEST_F(EnemyRosterTest, DressingAgainChangesNothing) {
    Creature& c = make(*roster.meat[42]);
    const int children = c.model->childCount();
    const size_t legs = c.legsAnimation.size();
    EXPECT_TRUE(content::dressEnemy(c));
    EXPECT_EQ(c.model->childCount(), children);
    EXPECT_EQ(c.legsAnimation.size(), legs);
    // A duplicate of a dressed enemy carries the parts already and is not dressed twice.
    eng::SceneObject& twin = eng::instantiate(c.object());
    EXPECT_EQ(twin.getComponent<Creature>()->model->childCount(), children);
}

TEST_F(EnemyRosterTest, ACreatureNotFromTheRosterIsLeftAlone) {
    Creature& plain = make(*templates.creature);
    WarningLog log;
    EXPECT_FALSE(content::dressEnemy(plain));
    EXPECT_NE(log.text().find("not from the roster"), std::string::npos);
    EXPECT_EQ(plain.model->childCount(), 1);

    // A look pointing outside the table (a damaged template) leaves its enemy undressed.
    eng::SceneObject& broken = world().copyAsTemplate(*roster.meat[0], "Broken");
    broken.getComponent<content::EnemyLook>()->index = 99;
    Creature& b = make(broken);
    EXPECT_FALSE(b.object().getComponent<content::EnemyLook>()->dressed);
    EXPECT_EQ(b.model->childCount(), 1);
    EXPECT_NE(log.text().find("no meat roster entry 99"), std::string::npos);
}

// Every ability the roster names has a class behind it: an enemy made from any entry keeps
// each of its abilities, and dressing says nothing of a missing one. A misspelt name in the
// tables would leave an enemy silently without that ability.
TEST_F(EnemyRosterTest, EveryAbilityTheRosterNamesIsMadeForItsEnemies) {
    InfoLog log;
    struct Half {
        const std::vector<eng::Ref<eng::SceneObject>>& templates;
        const std::vector<content::EnemyEntry>& entries;
    };
    for (const Half& half : {Half{roster.meat, content::meatEnemyTable()},
                             Half{roster.plant, content::plantEnemyTable()}}) {
        for (size_t i = 0; i < half.entries.size(); ++i) {
            const content::EnemyEntry& entry = half.entries[i];
            std::vector<std::string> named;
            for (const Progress::Ability& a : entry.abilities)
                named.push_back(a.name);
            auto* enemy = dynamic_cast<Enemy*>(&make(*half.templates[i]));
            ASSERT_NE(enemy, nullptr) << entry.name;
            EXPECT_EQ(enemy->textAbilities, named) << entry.name;
            for (const std::string& name : named)
                EXPECT_TRUE(AbilityRegistry::Has(name)) << entry.name << ": " << name;
        }
    }
    EXPECT_EQ(count(log.text(), "no ability named"), 0u) << log.text();
}

// The stage setup writes start sizes into the templates; the next enemy grows from there.
TEST_F(EnemyRosterTest, AStartSizeWrittenIntoATemplateReachesItsNextInstance) {
    Creature& before = make(*roster.meat[3]);
    roster.meat[3]->getComponent<Creature>()->startSize = 2;
    Creature& after = make(*roster.meat[3]);
    runner.frames(1);
    EXPECT_EQ(before.startSize, 0);
    EXPECT_EQ(after.startSize, 2);
    EXPECT_EQ(after.GetSize(), 2);
    EXPECT_GT(after.model->localScale().x, before.model->localScale().x);
}
