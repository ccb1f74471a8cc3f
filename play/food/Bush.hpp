#pragma once
#include "play/food/Plant.hpp"

// A bush that vanishes when eaten and grows back where it stands.
class Bush : public eng::ComponentOf<Bush, Plant> {
public:
    void OnEnd() override;

private:
    eng::RoutineId growing_ = 0;
};
