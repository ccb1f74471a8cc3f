#pragma once
#include <string>

#include "engine/core/Core.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace content {

// A message the player must see once, whatever scene is showing: a dimmed screen, a panel with
// the text and an OK button. It eases in, and OK, Escape or the pad's Back close it. It outlives
// scene loads until it is closed.
class NoticeWindow : public eng::ComponentOf<NoticeWindow> {
public:
    static NoticeWindow& Show(eng::World& world, std::string title, std::string message);

    void Close();
    bool closing() const { return closing_; }

    void update() override;
    void visitRefs(eng::RefVisitor& v) override { v(group_); }

private:
    eng::Ref<eng::ui::CanvasGroup> group_;
    float shown_ = 0;  // 0 hidden .. 1 fully shown
    bool closing_ = false;
};

}  // namespace content
