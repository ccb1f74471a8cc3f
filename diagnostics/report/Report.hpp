#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class World;
}

namespace diagnostics {

// A JSON object built field by field, in the order the fields were first set (setting a key
// again replaces its value in place). Strings are escaped; numbers that are not finite are
// written as null, so the file always parses.
class JsonObject {
public:
    JsonObject& set(const std::string& key, double value);
    JsonObject& set(const std::string& key, int value);
    JsonObject& set(const std::string& key, bool value);
    JsonObject& set(const std::string& key, const std::string& value);
    JsonObject& set(const std::string& key, const char* value);
    JsonObject& set(const std::string& key, const JsonObject& value);
    JsonObject& set(const std::string& key, const std::vector<double>& values);
    JsonObject& set(const std::string& key, const std::vector<std::string>& values);
    // An array of objects, one per line block.
    JsonObject& set(const std::string& key, const std::vector<JsonObject>& values);
    JsonObject& setNull(const std::string& key);

    bool has(const std::string& key) const;
    // Two-space indented text ending in a newline.
    std::string dump() const;

private:
    JsonObject& setRaw(const std::string& key, std::string json);
    std::string text() const;
    std::vector<std::pair<std::string, std::string>> fields_;  // key, JSON text
};

std::string jsonString(const std::string& text);

// The summary a run writes at exit (--report FILE). Each section adds its fields; later issues
// add theirs with add(). The standard sections are the scene and frame, the player, the stage,
// the enemies, the autoplay and the ability effects (AbilityWitness.hpp).
class Report {
public:
    using Section = std::function<void(eng::World&, JsonObject&)>;

    Report();  // with the standard sections
    void add(Section section) { sections_.push_back(std::move(section)); }
    JsonObject build(eng::World& world) const;
    // Written whole; false with the reason in *error.
    bool write(const std::string& path, eng::World& world, std::string* error = nullptr) const;

private:
    std::vector<Section> sections_;
};

// The standard sections: "scene" (index), "sceneName" and "frame"; "player" (null without one) with
// health, maxHealth, stamina, size, pertitentSize, speed, position, abilities, abilityUses (starts
// by ability name) and parts.
void reportScene(eng::World& world, JsonObject& out);
// "store": keys, every key of the creature store in byte order (names, no values).
void reportStore(eng::World& world, JsonObject& out);
void reportPlayer(eng::World& world, JsonObject& out);
// "music" (null without the music player): active, playing (the clip heard, "" for none), time
// into it, songs (the stages' playlist so far) and songsPlayedThisCycle.
void reportMusic(eng::World& world, JsonObject& out);
// "stage" (null outside a stage): stage, land, DNA, banner, paused, gameOver, outcome, windowShown,
// windowText, defeatCause ("eaten", "poison", "drowned", "spikes", "claw"; "unknown" for a defeat
// with no noted harm; "" unless the stage is lost) and defeatBy (the creature that dealt the
// last blow: "Puddlepup, meat eater, size 2"; "" when none did), meatTemplates and plantTemplates
// (names, roster indices, start sizes), probabilityOfWeakPlantEater, enemyBoost, enemyAbilityLevel,
// controlType, the counts of plants (bushes), fruits and mushrooms in play, and mapError (null when
// the map built).
void reportStage(eng::World& world, JsonObject& out);
// "enemies" (null outside a stage): count, meatEaters, plantEaters; kinds, sizes and chasing,
// one entry per living enemy, meat eaters first; and "each", the same enemies in the same
// order as objects:
//   kind           "meat" or "plant"
//   size           its size level (what decides who may eat whom)
//   position       [x, y]
//   chases         what its food target is: "nothing", "player", "enemy N" (N its place in
//                  this list), "creature" (a body not in the lists), "meat", "plant" or
//                  "other"
//   canEatPlayer   it is a danger to the player now
//   playerCanEat   the player may eat it now
// "chasing" holds each enemy's "chases".
void reportEnemies(eng::World& world, JsonObject& out);
// "menu" (null outside the menu): window (the one shown), history, slots (the save slot of each
// gallery creature, in gallery order), screens (each one's slot and screen point), removing,
// zoomed, block, options and timeScale.
void reportMenu(eng::World& world, JsonObject& out);
// "desktop": the running App's fullscreen, width, height, showFps and stoppedBy ("SIGINT",
// "SIGTERM" or ""), the music and effects volumes heard, uiScale, the settings file with its
// last write's error, and dataFolder (where the game's maps were found, null when nowhere).
void reportDesktop(eng::World& world, JsonObject& out);

}  // namespace diagnostics

namespace eng {
class App;
}

namespace diagnostics {

// Runs the app to its end, then writes the report to path (nothing when empty). A report that
// cannot be written is said on stderr and turns a clean exit into 1.
int runWithReport(eng::App& app, const std::string& path);

}  // namespace diagnostics
