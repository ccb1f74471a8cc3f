/*
 * Moves a creature's record between memory and the key-value store, one slot at a time. Record
 * keys are built from the current id, so id must be set before a load or save, as GetNextCreature
 * does. List loads fill a new list and then put it in place, while list saves write the count, the
 * elements, and last the deletion of leftovers. Colours and the texture number have no field in
 * the record: callers hand them to Save and fetch them with their own loads.
 */
#include "record/Progress.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/Info.hpp"
#include "record/ProgressKeys.hpp"

using progress_detail::deleteListTail;
using progress_detail::key;
using progress_detail::readBounded;
using progress_detail::readCount;
using progress_detail::readFloat;
using progress_detail::Writer;

// The sum is taken in long long because two ints could overflow before the clamp. With 999,990
// points, a change of 25 gives 1,000,000, not 1,000,015.
int Progress::addPoints(int points, int change) {
    const long long sum = static_cast<long long>(points) + change;
    return static_cast<int>(std::clamp<long long>(sum, -maxStoredPoints, maxStoredPoints));
}

Progress::Ability::Ability(std::string name, int level) : name(std::move(name)), level(level) {}

void Progress::Ability::Save(const std::string& k) const {
    Writer::setString(key("an", k), name);
    Writer::setInt(key("al", k), level);
}

Progress::ImprovementInfo::ImprovementInfo(std::string name, float posX, float posY, float posZ,
                                           float rotZ, bool copy, int size, bool hand)
    : name(std::move(name)),
      posX(posX),
      posY(posY),
      posZ(posZ),
      rotZ(rotZ),
      copy(copy),
      size(size),
      hand(hand) {}

// size has no key, so it keeps the value it had: 0 for the fresh entries LoadImprovements makes.
Progress::ImprovementInfo& Progress::ImprovementInfo::Load(int i) {
    const auto& s = Progress::get().store();
    name = s.getString(key("in", i));
    posX = readFloat(key("ix", i));
    posY = readFloat(key("iy", i));
    posZ = readFloat(key("iz", i));
    rotZ = readFloat(key("ir", i));
    copy = s.getInt(key("ic", i)) != 0;
    hand = s.getInt(key("ih", i)) != 0;
    return *this;
}

void Progress::ImprovementInfo::Save(int i) const {
    Writer::setString(key("in", i), name);
    Writer::setFloat(key("ix", i), posX);
    Writer::setFloat(key("iy", i), posY);
    // The key is removed rather than skipped, since an earlier part saved at this index may have
    // left a value that the next Load would give to this one.
    if (posZ == 0.0f)
        Writer::remove(key("iz", i));
    else
        Writer::setFloat(key("iz", i), posZ);
    if (rotZ == 0.0f)
        Writer::remove(key("ir", i));
    else
        Writer::setFloat(key("ir", i), rotZ);
    Writer::setInt(key("ic", i), copy ? 1 : 0);
    Writer::setInt(key("ih", i), hand ? 1 : 0);
}

// --- whole record

void Progress::Clear() {
    // Keys begin with id, so a save after Clear goes to slot 0 unless the caller sets another id
    // first.
    id = 0;
    points = 0;
    mission = 0;
    bodyShape = {};
    foodType = 0;
    abilities.clear();
    improvementInfos.clear();
    passiveAbility = Ability("", 0);
}

void Progress::Load() {
    LoadAbilities();
    LoadBodyShape();
    LoadFoodType();
    LoadImprovements();
    LoadPoints();
    LoadMission();
}

void Progress::Save(const Colors& colors, int textureId) {
    // Partial saves open their own Atomic inside this one; the outer call makes them one commit.
    Atomic([&] {
        SaveAbilities();
        SaveBodyShape();
        SaveColors(colors);
        SaveFoodType();
        SaveImprovements();
        SaveOtherEditorChanges(textureId);
        SavePoints();
        SaveMission();
    });
}

// --- partial loads

void Progress::LoadAbilities() {
    const auto& s = store();
    const int count = readCount(key("a"));
    std::vector<Ability> loaded;
    loaded.reserve(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
        loaded.emplace_back(s.getString(key("an", k)),
                            readBounded(key("al", k), 0, maxStoredLevel));
    abilities = std::move(loaded);
    // The passive ability shares the list's two suffixes but has no index: in slot 2 the first
    // listed name is under 2an0, the passive one under 2an.
    passiveAbility = Ability(s.getString(key("an")), readBounded(key("al"), 0, maxStoredLevel));
}

void Progress::LoadBodyShape() {
    for (int k = 0; k < Engine::bonesInSkieleton; ++k)
        bodyShape[k] = readFloat(key("bs", k));
}

void Progress::LoadFoodType() {
    foodType = store().getInt(key("ft"));
    // The warning comes before the reset so that it names the stored value.
    if (foodType != 0 && foodType != 1) {
        spdlog::warn("record: food type {} of slot {} read as meat", foodType, id);
        foodType = 0;
    }
}
void Progress::LoadPoints() {
    points = readBounded(key("pt"), 0, maxStoredPoints);
}
void Progress::LoadMission() {
    mission = readBounded(key("ms"), 0, Engine::amountOfLevels - 1);
}

void Progress::LoadImprovements() {
    const int count = readCount(key("i"));
    std::vector<ImprovementInfo> loaded(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
        loaded[k].Load(k);
    improvementInfos = std::move(loaded);
}

Progress::Colors Progress::LoadColors() {
    return {IntToColor32(store().getInt(key("c0"))), IntToColor32(store().getInt(key("c1")))};
}

int Progress::LoadOtherEditorChanges() {
    return store().getInt(key("t"));
}

// --- partial saves

void Progress::SaveAbilities() {
    Atomic([this] {
        // The count is written even for an empty list, because HasNextSave tells by this key
        // whether a slot exists.
        Writer::setInt(key("a"), static_cast<int>(abilities.size()));
        for (size_t k = 0; k < abilities.size(); ++k)
            abilities[k].Save(std::to_string(k));
        passiveAbility.Save("");
        // Without this, a list cut from 5 abilities to 3 would leave the names and levels of
        // elements 3 and 4 in the store.
        deleteListTail("an", static_cast<int>(abilities.size()));
        deleteListTail("al", static_cast<int>(abilities.size()));
    });
}

void Progress::SaveBodyShape() {
    Atomic([this] {
        for (int k = 0; k < Engine::bonesInSkieleton; ++k)
            Writer::setFloat(key("bs", k), bodyShape[k]);
    });
}

void Progress::SaveColors(const Colors& colors) {
    Atomic([&] {
        Writer::setInt(key("c0"), Color32ToInt(colors[0]));
        Writer::setInt(key("c1"), Color32ToInt(colors[1]));
    });
}

void Progress::SaveFoodType() {
    Writer::setInt(key("ft"), foodType);
}

void Progress::SaveImprovements() {
    Atomic([this] {
        Writer::setInt(key("i"), static_cast<int>(improvementInfos.size()));
        for (size_t k = 0; k < improvementInfos.size(); ++k)
            improvementInfos[k].Save(static_cast<int>(k));
        for (const char* suffix : {"in", "ix", "iy", "iz", "ir", "ic", "ih"})
            deleteListTail(suffix, static_cast<int>(improvementInfos.size()));
    });
}

void Progress::SaveOtherEditorChanges(int textureId) {
    Writer::setInt(key("t"), textureId);
}
void Progress::SavePoints() {
    Writer::setInt(key("pt"), points);
}
void Progress::SaveMission() {
    Writer::setInt(key("ms"), mission);
}

// --- changes that save at once

void Progress::SetPoints(int diffrence) {
    // The argument is added to the points, not stored as the new total; a negative one takes
    // points away.
    points = addPoints(points, diffrence);
    SavePoints();
}

void Progress::NextMission(int /*diffrence*/) {
    // A won stage is worth one point whatever the argument; both keys change together.
    Atomic([this] {
        SetPoints(1);
        mission += 1;
        SaveMission();
    });
}

// --- slots

std::string Progress::TexturePath() {
    return Info::get().path + std::to_string(id) + ".png";
}

bool Progress::HasNextSave() {
    return store().hasKey(std::to_string(id + 1) + "a");
}

void Progress::GetNextCreature() {
    id += 1;
    Load();
}

// --- colours

int Progress::Color32ToInt(eng::Color32 c) {
    // Alpha is dropped. Red 1, green 2 and blue 3 give 65536 + 512 + 3 = 66051.
    return (c.r << 16) + (c.g << 8) + c.b;
}

// Reverses Color32ToInt: 66051 gives 1, 2 and 3 again. Bits above the lowest 24 are masked off,
// and alpha is 255 whatever was saved.
eng::Color32 Progress::IntToColor32(int v) {
    const auto u = static_cast<unsigned>(v);
    return {static_cast<uint8_t>((u >> 16) & 0xff), static_cast<uint8_t>((u >> 8) & 0xff),
            static_cast<uint8_t>(u & 0xff), 255};
}
