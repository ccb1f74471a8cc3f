#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "diagnostics/autoplay/ShopStrategy.hpp"
#include "engine/core/Core.hpp"
#include "engine/input/InputEvent.hpp"

class EditorController;

namespace diagnostics {

struct AutoplayStats;

// The pilot of the creature editor: spends the points by a shop strategy, row by row, through
// the pointer as a person would (a tile dragged onto the body, a slot pressed and Upgrade in
// its window), then presses Finish. It reads what the screen shows (points, slots, the parts on
// the body, the window open) and never changes the record itself, so every purchase passes the
// editor's own prices, slots and one-time rules.
class EditorPilot : public eng::ComponentOf<EditorPilot> {
public:
    std::vector<ShopRow> strategy = defaultShopStrategy();
    std::vector<std::string> defeats;  // causes of earlier defeats, for the strategy's rows
    AutoplayStats* stats = nullptr;

    // Frames to let the scene settle (the body's collision mesh is built after two frames).
    static constexpr int settleFrames = 15;
    // Finish presses before giving up (a refused finish leaves the editor up).
    static constexpr int finishTries = 3;

    void update() override;

private:
    struct Step {
        int wait = 0;  // frames before act runs
        std::function<void()> act;
    };

    void Plan(EditorController& editor);
    ShopView View(EditorController& editor) const;
    // Queues the gestures of one row; check tells afterwards whether it worked.
    void Carry(EditorController& editor, int row);
    void QueueCategory(const std::string& key);
    void QueueClick(std::function<glm::vec2()> where, int after = 4);
    void QueueDrag(std::function<glm::vec2()> from, std::function<glm::vec2()> to);
    // One event of the primary button at a screen point (nothing without an input).
    void SendPointer(eng::InputEvent::Type type, glm::vec2 at);
    void Note(const std::string& what);

    std::deque<Step> steps_;
    std::function<bool()> check_;  // of the row being carried out
    std::string doing_;
    int row_ = -1;
    int attempt_ = 0;  // of the row being carried out (placements try several spots)
    std::vector<int> tried_;
    int frames_ = 0;
    int finishes_ = 0;
    bool started_ = false;
    bool finishing_ = false;
};

}  // namespace diagnostics
