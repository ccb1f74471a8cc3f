#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/Engine.hpp"
#include "core/SessionState.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Core.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/Png.hpp"

// The record of the creature the player is working with, and its stored form: every key of slot
// n begins with n, and the slot's skin is the file n.png in the data folder.
//
// The record in memory is the session's (Progress::get()): one per world, never shared between
// two. It reaches the key-value store through UseStore(), which start-up calls with the
// application's store (tests with one in a temporary folder). Until then an in-memory store
// stands in, so nothing crashes, and a log line says so.
//
// Every save operation is atomic: a Save, each partial save, SetPoints, NextMission, a
// SaveWithSkin (the record with its skin file) and a whole RemoveCreature reach the disk
// completely or not at all. A save deletes the keys of list elements beyond the new counts. Callers
// that make several partial saves in a row (the editor's Finish) wrap them in Atomic().
struct Progress : SessionState<Progress> {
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

    int id = 0;
    int points = 0;
    int mission = 0;
    std::array<float, Engine::bonesInSkieleton> bodyShape{};
    int foodType = 0;
    std::vector<Ability> abilities;
    std::vector<ImprovementInfo> improvementInfos;
    Ability passiveAbility{"", 0};

    // Stored counts above this load as empty lists: such a count can only come from damage.
    static constexpr int maxStoredCount = 1000;
    // Stored numbers load within these bounds (points from 0, levels from 0, the stage within
    // the stages), so that every sum and product the game makes of them fits an int: only
    // damage or an outside tool stores more.
    static constexpr int maxStoredPoints = 1'000'000;
    static constexpr int maxStoredLevel = 1000;
    // A float of the record loads within ±maxStoredMagnitude.
    static constexpr float maxStoredMagnitude = 1000.0f;
    // points + change, kept within ±maxStoredPoints.
    static int addPoints(int points, int change);

    // --- whole record
    void Load();
    // The record in memory back to a new creature's: slot 0, nothing owned, no parts. The store
    // is untouched.
    void Clear();
    void Save(const Colors& colors, int textureId);

    // --- partial loads
    void LoadAbilities();
    void LoadBodyShape();
    void LoadFoodType();
    void LoadImprovements();
    void LoadPoints();
    void LoadMission();
    Colors LoadColors();
    int LoadOtherEditorChanges();

    // --- partial saves
    void SaveAbilities();
    void SaveBodyShape();
    void SaveColors(const Colors& colors);
    void SaveFoodType();
    void SaveImprovements();
    void SaveOtherEditorChanges(int textureId);
    void SavePoints();
    void SaveMission();

    // --- changes that save at once
    void SetPoints(int diffrence);
    void NextMission(int diffrence);

    // --- the record with its skin
    // Saves the whole record of slot id (as Save does) and makes skinFile (PNG bytes) its skin,
    // as one: whenever the process dies, once RecoverSkinSave has run the slot holds the old
    // record with the old skin or the new record with the new skin, never a mix. This is how
    // the editors store a skin. Returns false, with a log line, when the pair could not be
    // saved: nothing changed then, unless the record was committed and only its skin's rename
    // failed, which the next start-up completes. Refused inside Atomic (whose outer commit
    // would come after the skin had moved) and while an interrupted removal or save cannot be
    // finished.
    bool SaveWithSkin(const Colors& colors, int textureId, std::span<const uint8_t> skinFile);
    bool SaveWithSkin(const Colors& colors, int textureId, const eng::Image& skin);
    // Writes a skin painted again from the record (its file was missing or damaged) as the skin
    // of slot id, so the next start finds it. Only for a slot that exists, and not while an
    // interrupted removal or save is unfinished; false, with a log line, when not written.
    bool KeepRepaintedSkin(const eng::Image& skin);
    // Puts in place the skin of a save that a crash interrupted after its record was committed,
    // and deletes the new skins of saves that never got that far and the temporary files of
    // skins that were being written when the process died. UseStore runs it. Returns false
    // when a committed skin could not be put in place (the next start-up tries again).
    bool RecoverSkinSave();

    // --- keeping a good copy
    // Copies the store whole beside it, for start-up to restore should the store be damaged.
    // Start-up calls it once the store is open and its record recovered, the editor's finish
    // once the record and skin are saved; RemoveCreature calls it itself. Skipped, returning
    // false with a log line, inside Atomic and while an interrupted removal or save is
    // unfinished: the last copy then stays.
    bool BackUp();
    // The same copy right after a SaveWithSkin that succeeded, taken in the background so the
    // editor's finish does not wait for it. That save settled every interrupted removal or save
    // before it began and put its own skin in place, so there is nothing to settle again (an
    // unfinished removal still found falls back to BackUp). While the copy runs, the last one
    // stays whole; the store waits for it before the next backup and at its end.
    bool BackUpInBackground();
    // What to tell the player when start-up found the store damaged: whether it was restored
    // and with how many creatures, and where the damaged files were set aside. Empty when the
    // store was sound.
    std::string StoreNotice();
    // Why the last BackUp kept the old copy: the store held fewer creatures than the newest
    // backup, more than the player removed since it was taken (for the player to be told;
    // empty otherwise).
    std::string backupRefusal;

    // --- body and record: the editors hand their bodies over, and bodies are rebuilt from it
    // The local x scale of each of the 9 bones, saved at once.
    void SetBodyShape(const std::vector<eng::Node*>& skeleton);
    // 0 meat, 1 plant; anything else is taken as meat. Saved at once.
    void SetFoodType(int foodType);
    // The placed parts of the editor's container (main part at 2k, its mirror copy at 2k + 1):
    // legs first from the lowest up, then the rest in container order. False, and nothing
    // changes, when no leg is placed. A part whose main node is inactive is left out.
    bool SetImprovements(eng::Node& improvements);
    // The same in memory only, for a caller that saves the whole record itself (the editor's
    // finish saves it with the skin, as one).
    bool TakeImprovements(eng::Node& improvements);
    bool SetImprovement(eng::Node& improvement, eng::Node& improvement2, int i,
                        const std::vector<eng::Node*>& hands);
    void ApplyBodyShape(const std::vector<eng::Node*>& skeleton);
    void ApplyBodyShape(const std::vector<eng::Node*>& skeleton,
                        const std::array<float, Engine::bonesInSkieleton>& shape);
    // The mouth of the record's food type under the head's first child; null without one.
    eng::Node* ApplyFoodType(eng::Node& head);
    eng::Node* ApplyFoodType(eng::Node& head, int foodType);
    // Places a created part (and, when shown or in the editor, its mirror copy) under parent:
    // as seen from the side in the creature editor, from above everywhere else.
    void ApplyImprovement(eng::Node& transform, eng::Node& parent, const ImprovementInfo& info,
                          float divider);

    // --- slots and files
    // Write skins whole (SaveWithSkin, or eng::png::save or eng::files::writeWhole), never in
    // place: a removal may leave two names sharing one file for a moment.
    std::string TexturePath();
    bool HasNextSave();
    void GetNextCreature();
    // Crash-safe: whenever the process dies, each slot's record and skin file stay the same
    // creature's once RecoverRemoval has run. Refused (with a log line) inside Atomic, whose
    // outer commit would come after the skins had already moved. Takes a backup when done.
    // True when the removal is complete; false when it was refused or failed (the slots are then
    // as they were), or when the records moved but a skin could not be put in place yet (the
    // next start-up, or the next save, finishes it).
    bool RemoveCreature(int id);
    // Finishes a removal that a crash interrupted after its records had moved (puts the moved
    // skins in place), or clears the prepared skins of one that never got that far. Cheap when
    // there is nothing to do; UseStore runs it, and running it again is harmless.
    void RecoverRemoval();

    static int Color32ToInt(eng::Color32 c);
    static eng::Color32 IntToColor32(int v);

    // --- storage
    // Set Info::get().path first: the store is checked for an interrupted removal or save with a
    // skin (RecoverRemoval, RecoverSkinSave) right away, and that moves skin files in the data
    // folder.
    void UseStore(eng::KeyValueStore* store);
    eng::KeyValueStore& store();
    // Runs changes as one transaction; returns false (and stores nothing of them) when a write
    // failed.
    bool Atomic(const std::function<void()>& changes);

private:
    eng::KeyValueStore* store_ = nullptr;
    // Stands in until UseStore is given a store.
    std::unique_ptr<eng::KeyValueStore> fallback_;
};
