#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Engine.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Core.hpp"
#include "engine/storage/KeyValueStore.hpp"

// The record of the creature the player is working with, and its stored form: every key of slot
// n begins with n, and the slot's skin is the file n.png in the data folder.
//
// The record reaches the key-value store through UseStore(), which start-up calls with the
// application's store (tests with one in a temporary folder). Until then an in-memory store
// stands in, so nothing crashes, and a log line says so.
//
// Every save operation is atomic: a Save, each partial save, SetPoints, NextMission and a whole
// RemoveCreature reach the file completely or not at all. Callers that make several partial
// saves in a row (the editor's Finish) wrap them in Atomic().
struct Progress {
    class Ability {
    public:
        std::string name;
        int level = 0;

        Ability() = default;
        Ability(std::string name, int level);
        // Writes name to "an" + key and level to "al" + key of the current slot.
        void Save(const std::string& key) const;
    };

    class ImprovementInfo {
    public:
        std::string name;
        float posX = 0;
        float posY = 0;
        float posZ = 0;
        float rotZ = 0;
        bool copy = false;
        int size = 0;  // in memory only
        bool hand = false;

        ImprovementInfo() = default;
        ImprovementInfo(std::string name, float posX, float posY, float posZ, float rotZ, bool copy,
                        int size, bool hand);
        ImprovementInfo& Load(int i);
        // A zero posZ or rotZ is stored by deleting its key.
        void Save(int i) const;
    };

    using Colors = std::array<eng::Color32, 2>;

    static inline int id = 0;
    static inline int points = 0;
    static inline int mission = 0;
    static inline std::array<float, Engine::bonesInSkieleton> bodyShape{};
    static inline int foodType = 0;
    static inline std::vector<Ability> abilities;
    static inline std::vector<ImprovementInfo> improvementInfos;
    static inline Ability passiveAbility{"", 0};

    // Stored counts above this load as empty lists: such a count can only come from damage.
    static constexpr int maxStoredCount = 1000;

    // --- whole record
    static void Load();
    static void Save(const Colors& colors, int textureId);

    // --- partial loads
    static void LoadAbilities();
    static void LoadBodyShape();
    static void LoadFoodType();
    static void LoadImprovements();
    static void LoadPoints();
    static void LoadMission();
    static Colors LoadColors();
    static int LoadOtherEditorChanges();

    // --- partial saves
    static void SaveAbilities();
    static void SaveBodyShape();
    static void SaveColors(const Colors& colors);
    static void SaveFoodType();
    static void SaveImprovements();
    static void SaveOtherEditorChanges(int textureId);
    static void SavePoints();
    static void SaveMission();

    // --- changes that save at once
    static void SetPoints(int diffrence);
    static void NextMission(int diffrence);

    // --- body and record: the editors hand their bodies over, and bodies are rebuilt from it
    // The local x scale of each of the 9 bones, saved at once.
    static void SetBodyShape(const std::vector<eng::Node*>& skeleton);
    // 0 meat, 1 plant; anything else is taken as meat. Saved at once.
    static void SetFoodType(int foodType);
    // The placed parts of the editor's container (main part at 2k, its mirror copy at 2k + 1):
    // legs first from the lowest up, then the rest in container order. False, and nothing
    // changes, when no leg is placed. A part whose main node is inactive is left out.
    static bool SetImprovements(eng::Node& improvements);
    static bool SetImprovement(eng::Node& improvement, eng::Node& improvement2, int i,
                               const std::vector<eng::Node*>& hands);
    static void ApplyBodyShape(const std::vector<eng::Node*>& skeleton);
    static void ApplyBodyShape(const std::vector<eng::Node*>& skeleton,
                               const std::array<float, Engine::bonesInSkieleton>& shape);
    // The mouth of the record's food type under the head's first child; null without one.
    static eng::Node* ApplyFoodType(eng::Node& head);
    static eng::Node* ApplyFoodType(eng::Node& head, int foodType);
    // Places a created part (and, when shown or in the editor, its mirror copy) under parent:
    // as seen from the side in the creature editor, from above everywhere else.
    static void ApplyImprovement(eng::Node& transform, eng::Node& parent,
                                 const ImprovementInfo& info, float divider);

    // --- slots and files
    // Write skins whole (eng::png::save or eng::files::writeWhole), never in place: a removal
    // may leave two names sharing one file for a moment.
    static std::string TexturePath();
    static bool HasNextSave();
    static void GetNextCreature();
    // Crash-safe: whenever the process dies, each slot's record and skin file stay the same
    // creature's once RecoverRemoval has run. Refused (with a log line) inside Atomic, whose
    // outer commit would come after the skins had already moved.
    static void RemoveCreature(int id);
    // Finishes a removal that a crash interrupted after its records had moved (puts the moved
    // skins in place), or clears the prepared skins of one that never got that far. Cheap when
    // there is nothing to do; UseStore runs it, and running it again is harmless.
    static void RecoverRemoval();

    static int Color32ToInt(eng::Color32 c);
    static eng::Color32 IntToColor32(int v);

    // --- storage
    // Set Info::path first: the store is checked for an interrupted removal (RecoverRemoval)
    // right away, and that moves skin files in the data folder.
    static void UseStore(eng::KeyValueStore* store);
    static eng::KeyValueStore& store();
    // Runs changes as one transaction; returns false (and stores nothing of them) when a write
    // failed.
    static bool Atomic(const std::function<void()>& changes);
};
