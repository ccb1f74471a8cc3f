/*
 * Keeps two stacks of whole snapshots, newest at the back. Each step back or forward pops one
 * stack and pushes the present state on the other, so no difference between states is ever
 * computed.
 */
#include "editor/EditorHistory.hpp"

bool operator==(const Progress::Ability& a, const Progress::Ability& b) {
    return a.name == b.name && a.level == b.level;
}

bool operator==(const Progress::ImprovementInfo& a, const Progress::ImprovementInfo& b) {
    return a.name == b.name && a.posX == b.posX && a.posY == b.posY && a.posZ == b.posZ &&
           a.rotZ == b.rotZ && a.copy == b.copy && a.size == b.size && a.hand == b.hand;
}

bool operator==(const EditorState& a, const EditorState& b) {
    return a.points == b.points && a.abilities == b.abilities &&
           a.passiveAbility == b.passiveAbility && a.improvementInfos == b.improvementInfos &&
           a.colors == b.colors && a.textureId == b.textureId;
}

void EditorHistory::Record(EditorState before) {
    undo_.push_back(std::move(before));
    // At depth 100, the 101st state pushes out the oldest one.
    while (undo_.size() > depth_)
        undo_.pop_front();
    redo_.clear();
}

std::optional<EditorState> EditorHistory::Undo(EditorState present) {
    if (undo_.empty()) return std::nullopt;
    EditorState back = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(present));
    return back;
}

std::optional<EditorState> EditorHistory::Redo(EditorState present) {
    if (redo_.empty()) return std::nullopt;
    EditorState forward = std::move(redo_.back());
    redo_.pop_back();
    // No trimming is needed: Record empties redo_ and each step only moves one state across, so
    // both lists together never exceed depth_.
    undo_.push_back(std::move(present));
    return forward;
}

void EditorHistory::Clear() {
    undo_.clear();
    redo_.clear();
}
