/*
 * Writes enemy records through chained calls. Table::add starts a Draft with the table's food type
 * and a scaled body profile; the Draft's setters change the one EnemyEntry it holds and return the
 * draft, and entries copies the records out in the order they were added. Parts are given in body
 * units, often with x as a share of flank, the body's half width at that place, and put converts
 * them to record units. The parts list keeps call order, with a held part straight after its
 * holder.
 */
#include <algorithm>

#include "content/creature/CreatureBody.hpp"
#include "content/enemies/EnemyTable.hpp"

namespace content::enemyDraft {

namespace {

using DraftWidths = std::array<float, Engine::bonesInSkieleton>;

// Bone widths from the tail (0) to the neck (8).
DraftWidths profileWidths(Profile p) {
    switch (p) {
        case Profile::Round:
            return {1.5f, 1.75f, 1.85f, 1.85f, 1.8f, 1.65f, 1.45f, 1.2f, 1.05f};
        case Profile::Pear:
            return {1.6f, 1.8f, 1.8f, 1.65f, 1.45f, 1.25f, 1.05f, 0.9f, 0.9f};
        case Profile::Long:
            return {0.6f, 0.72f, 0.85f, 0.92f, 0.95f, 0.95f, 0.92f, 0.88f, 0.9f};
        case Profile::Wedge:
            return {0.5f, 0.6f, 0.75f, 0.9f, 1.05f, 1.18f, 1.22f, 1.1f, 1.0f};
        case Profile::Bulk:
            return {1.0f, 1.12f, 1.2f, 1.25f, 1.25f, 1.25f, 1.2f, 1.12f, 1.05f};
    }
    return profileWidths(Profile::Round);
}

// The record keeps editor units, 1.6 times the play body's, with y pointing to the head.
constexpr float draftEditorUnits = 1.6f;
constexpr int draftPartSize = 10;

}  // namespace

std::array<float, Engine::bonesInSkieleton> shape(Profile profile, float scale) {
    DraftWidths w = profileWidths(profile);
    for (float& v : w)
        v *= scale;
    return w;
}

Draft::Draft(std::string name, Profile profile, float scale, int foodType) {
    entry_.name = std::move(name);
    entry_.bodyShape = shape(profile, scale);
    entry_.foodType = foodType;
}

Draft& Draft::colors(eng::Color32 first, eng::Color32 second) {
    entry_.colors = {first, second};
    return *this;
}

Draft& Draft::pattern(int index) {
    entry_.pattern = index;
    return *this;
}

Draft& Draft::speed(float value) {
    entry_.speed = value;
    return *this;
}

Draft& Draft::sensor(float radius) {
    entry_.sensorRadius = radius;
    return *this;
}

// The body's half width at `along` once its bones have widened it. The bones sit from 0.95
// (tail) down in steps of 0.2; past the neck the head keeps its own width.
float Draft::flank(float along) const {
    using namespace creatureBody;
    // A bone position counted from the tail. For along = -0.15 it is (0.95 + 0.15) / 0.2 = 5.5,
    // halfway between bones 5 and 6: on an unscaled Long body 0.95 and 0.92 give 0.935. From 8 to
    // 9 the neck's width blends into the head's 1.0, which the profile's scale does not touch.
    const float at = std::clamp((firstBone - along) / boneStep, 0.0f, 9.0f);
    const int i = std::min(static_cast<int>(at), boneCount - 1);
    const float f = at - static_cast<float>(i);
    const float next = i + 1 < boneCount ? entry_.bodyShape[i + 1] : 1.0f;
    const float widen = entry_.bodyShape[i] + (next - entry_.bodyShape[i]) * std::min(f, 1.0f);
    return bodyHalfWidthAt(along) * widen;
}

// Both signs flip here, since along grows toward the tail while the record's y grows toward the
// head: the tail's 1.1 becomes -1.76. Callers pass a negative x to get a positive one in the
// record.
void Draft::put(const std::string& name, float x, float along, bool copy, float rotZ, bool hand) {
    entry_.parts.emplace_back(name, -x * draftEditorUnits, -along * draftEditorUnits, 0.0f, rotZ,
                              copy, draftPartSize, hand);
}

Draft& Draft::legs(std::initializer_list<const char*> kinds) {
    // Rows spread evenly over the belly, from the tail forward as the record lists them.
    static constexpr float rows[4][4] = {{0.2f, 0, 0, 0},
                                         {0.45f, -0.15f, 0, 0},
                                         {0.55f, 0.15f, -0.25f, 0},
                                         {0.6f, 0.3f, 0.0f, -0.3f}};
    // Kinds after the fourth are ignored. An empty list never enters the loop, so rows[n - 1] is
    // not read with n = 0.
    const size_t n = std::min<size_t>(kinds.size(), 4);
    size_t k = 0;
    for (const char* kind : kinds) {
        if (k == n) break;
        const float along = rows[n - 1][k++];
        put(kind, -0.8f * flank(along), along, true, 0, false);
    }
    return *this;
}

Draft& Draft::eyes(const std::string& kind, float along, float across, bool pair) {
    put(kind, pair ? -across * flank(along) : 0.0f, along, pair, 0, false);
    return *this;
}

Draft& Draft::arms(const std::string& held) {
    static constexpr float places[] = {-0.6f, -0.38f, -0.16f};
    // The first three calls step back from the head; later ones share the last place, -0.16.
    const float along = places[std::min(arms_++, 2)];
    put("Hand", -0.95f * flank(along), along, true, 0, true);
    put(held, 0, 0, true, 0, false);
    return *this;
}

Draft& Draft::tail(const std::string& held) {
    // The tail is marked as a hand only when it holds something, and the held part then follows it
    // at 0, 0.
    put("Tail", 0, 1.1f, false, 0, !held.empty());
    if (!held.empty()) put(held, 0, 0, false, 0, false);
    return *this;
}

Draft& Draft::wings(float along) {
    put("Wing", -0.4f * flank(along), along, true, 0, false);
    return *this;
}

Draft& Draft::feelers() {
    put("Sonar", -0.09f, -0.92f, true, 0, false);
    return *this;
}

Draft& Draft::spinneret() {
    put("Cobweb", 0, 0.95f, false, 0, false);
    return *this;
}

Draft& Draft::ability(const std::string& name, int level) {
    entry_.abilities.emplace_back(name, level);
    return *this;
}

Draft& Draft::passive(const std::string& name) {
    entry_.passive = name;
    return *this;
}

Table::Table(int foodType, int count) : foodType_(foodType) {
    // add returns a reference into drafts_, and this reserve keeps it valid while further drafts
    // are added. Going past count may move the drafts and leave earlier references dangling.
    drafts_.reserve(static_cast<size_t>(count));
}

Draft& Table::add(const char* name, Profile profile, float scale) {
    return drafts_.emplace_back(name, profile, scale, foodType_);
}

std::vector<EnemyEntry> Table::entries() const {
    std::vector<EnemyEntry> out;
    out.reserve(drafts_.size());
    for (const Draft& d : drafts_)
        out.push_back(d.entry());
    return out;
}

}  // namespace content::enemyDraft
