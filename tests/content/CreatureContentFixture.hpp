/*
 * Sets up a headless world with physics and published creature templates before a test body runs,
 * and offers a scoped collector for logged warnings. The fixture resets the shared session before
 * building and again on the way out, because singletons such as Scene outlive a single test.
 */
#pragma once
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <sstream>

#include "content/creature/CreatureTemplates.hpp"
#include "content/physics/LayerTable.hpp"
#include "core/General.hpp"
#include "core/Info.hpp"
#include "core/Scene.hpp"
#include "core/Templates.hpp"
#include "engine/app/HeadlessRunner.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "play/creature/Creature.hpp"
#include "tests/support/Session.hpp"

// A headless world with the creature content built and published by its General, as a Game
// scene would have it.
class CreatureContentTest : public ::testing::Test {
protected:
    CreatureContentTest() {
        auto& physics = runner.world().addSystem(std::make_unique<eng::Physics2D>(runner.world()));
        // The scene is named after the reset, so nothing the reset does can undo it, and before
        // the content is built.
        content::applyLayerTable(static_cast<eng::Physics2D&>(physics));
        hatchling::test::resetSession();
        Scene::get().current = SceneName::Game;
        templates = content::creatureContent(runner.world());
        content::addGeneral(runner.world(), templates);
    }
    ~CreatureContentTest() override { hatchling::test::resetSession(); }
    eng::World& world() { return runner.world(); }

    eng::HeadlessRunner runner;
    // Declared after runner, so it is destroyed first, while the world still stands.
    content::CreatureContent templates;
};

// Collects what is logged at warning level or above while it lives.
class WarningLog {
public:
    WarningLog() : previous_(spdlog::default_logger()) {
        // The sink writes into text_ by reference, so the destructor body puts the old logger back
        // before the members go.
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(text_);
        sink->set_level(spdlog::level::warn);
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("test", sink));
    }
    ~WarningLog() { spdlog::set_default_logger(previous_); }
    std::string text() const { return text_.str(); }

private:
    std::shared_ptr<spdlog::logger> previous_;
    std::ostringstream text_;
};
