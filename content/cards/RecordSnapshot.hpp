#pragma once
#include "record/Progress.hpp"

namespace content::cards {

// The record in memory, kept while a card is read from or written into another slot and put
// back afterwards, so the scene showing goes on with the creature it had.
class RecordSnapshot {
public:
    RecordSnapshot()
        : id_(Progress::id),
          points_(Progress::points),
          mission_(Progress::mission),
          bodyShape_(Progress::bodyShape),
          foodType_(Progress::foodType),
          abilities_(Progress::abilities),
          improvementInfos_(Progress::improvementInfos),
          passiveAbility_(Progress::passiveAbility) {}
    ~RecordSnapshot() {
        Progress::id = id_;
        Progress::points = points_;
        Progress::mission = mission_;
        Progress::bodyShape = bodyShape_;
        Progress::foodType = foodType_;
        Progress::abilities = std::move(abilities_);
        Progress::improvementInfos = std::move(improvementInfos_);
        Progress::passiveAbility = std::move(passiveAbility_);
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
