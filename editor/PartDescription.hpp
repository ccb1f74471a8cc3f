#pragma once
#include <string>
#include <vector>

#include "editor/EditorImprovement.hpp"

// What the editor tells about a catalogue entry before it is bought or placed: what it does,
// and for an ability its numbers at a level and after the next upgrade, stamina first. The
// numbers are read from the abilities' own values at each level, so they are the game's.
struct PartDescription {
    struct Row {
        std::string label;
        std::string now;
        std::string next;  // empty when there is no next level
    };

    std::string title;     // the entry's name, spaced
    std::string summary;   // what it does, in a sentence or two
    std::string state;     // "Not bought yet", "Level 2 of 5", "Highest level", "Body part"
    std::string nextStep;  // the next upgrade's name and price, or what to do with the part
    std::string nowHeading, nextHeading;  // the columns' heads; empty for a plain body part
    std::vector<Row> rows;
    int level = 0;  // the level the "now" column shows
    bool hasNext = false;

    // The entry as the creature has it (owned at level), or as it would be bought (level 0).
    static PartDescription Of(const EditorImprovement::Info& info, bool owned, int level);
    // The same for the creature of the record.
    static PartDescription ForRecord(const EditorImprovement::Info& info);
    // The record's level of the entry's ability; -1 while the creature does not own it.
    static int OwnedLevel(const EditorImprovement::Info& info);

    // A number as the panel shows it: at most two decimals, no trailing zeros.
    static std::string Number(float value);
};
