#pragma once
#include "record/Progress.hpp"

namespace content::cards {

// The record in memory, kept while a card is read from or written into another slot and put
// back afterwards, so the scene showing goes on with the creature it had.
class RecordSnapshot {
public:
    RecordSnapshot()
        : id_(Progress::get().id),
          points_(Progress::get().points),
          mission_(Progress::get().mission),
          bodyShape_(Progress::get().bodyShape),
          foodType_(Progress::get().foodType),
          abilities_(Progress::get().abilities),
          improvementInfos_(Progress::get().improvementInfos),
          passiveAbility_(Progress::get().passiveAbility) {}
    ~RecordSnapshot() {
        Progress::get().id = id_;
        Progress::get().points = points_;
        Progress::get().mission = mission_;
        Progress::get().bodyShape = bodyShape_;
        Progress::get().foodType = foodType_;
        Progress::get().abilities = std::move(abilities_);
        Progress::get().improvementInfos = std::move(improvementInfos_);
        Progress::get().passiveAbility = std::move(passiveAbility_);
    }
    RecordSnapshot(const RecordSnapshot&) = delete;
    RecordSnapshot& operator=(const RecordSnapshot&) = delete;

private:
    int id_;
    int points_;
    int mission_;
    std::array<float, Engine::bonesInSkieleton> bodyShape_;
    int foodType_;
    std::vector<Progress::Ability> abilities_;
    std::vector<Progress::ImprovementInfo> improvementInfos_;
    Progress::Ability passiveAbility_;
};

}  // namespace content::cards
