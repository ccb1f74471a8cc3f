#pragma once
#include "engine/core/Core.hpp"

// Marks where a held body part (a claw, a spike) attaches on a part that can hold one.
class Hand : public eng::ComponentOf<Hand> {
public:
    eng::Ref<eng::Node> parent;  // the attachment point
    eng::Ref<eng::Node> child;   // the part attached there now, if any

    void visitRefs(eng::RefVisitor& v) override {
        v(parent);
        v(child);
    }
};
