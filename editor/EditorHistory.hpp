#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.hpp"
#include "record/Progress.hpp"

// What the creature editor can change of the record, as a snapshot: points, abilities with
// their levels, the passive ability, the placed parts as the record stores them, the colours
// and the pattern.
struct EditorState {
    int points = 0;
    std::vector<Progress::Ability> abilities;
    Progress::Ability passiveAbility{"", 0};
    std::vector<Progress::ImprovementInfo> improvementInfos;
    Progress::Colors colors{};
    int textureId = 0;
};

bool operator==(const Progress::Ability& a, const Progress::Ability& b);
bool operator==(const Progress::ImprovementInfo& a, const Progress::ImprovementInfo& b);
bool operator==(const EditorState& a, const EditorState& b);

// Undo and redo of the editor's changes. Record the state before each change; Undo hands back
// the state to return to and keeps the present one for Redo; a new change drops the redo list.
class EditorHistory {
public:
    explicit EditorHistory(size_t depth = 100) : depth_(depth == 0 ? 1 : depth) {}

    // before: the state just before a change is made.
    void Record(EditorState before);
    // The state to restore, or none; present is the state now, kept for Redo.
    std::optional<EditorState> Undo(EditorState present);
    std::optional<EditorState> Redo(EditorState present);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    void Clear();
    size_t depth() const { return depth_; }
    size_t undoCount() const { return undo_.size(); }

private:
    size_t depth_;
    std::deque<EditorState> undo_;
    std::deque<EditorState> redo_;
};
