/*
 * Fills a new or empty data folder with sample creatures by running the game's own services on it.
 * All arguments are checked before the services open, so a refused call writes nothing. Each slot
 * is then built in the shared Progress record and saved from there.
 */
#include "content/startup/SampleRecord.hpp"

#include <filesystem>
#include <system_error>

#include "abilities/Abilities.hpp"
#include "content/creature/SampleCreature.hpp"
#include "content/game/StarterCreature.hpp"
#include "content/startup/GameConfig.hpp"
#include "content/startup/GameServices.hpp"
#include "menu/AbilityButtons.hpp"
#include "record/Progress.hpp"

namespace content {

std::string saveSampleRecord(const std::string& dataDir, const std::vector<std::string>& abilities,
                             int slots) {
    if (dataDir.empty()) return "no data folder given";
    if (slots < 1 || slots > maxSampleSlots)
        return "the number of slots must be 1 to " + std::to_string(maxSampleSlots);
    if (abilities.size() > static_cast<size_t>(AbilityButtons::count))
        return "a creature holds at most " + std::to_string(AbilityButtons::count) + " abilities";
    // The registry has to be filled before Has can recognise a name.
    InstallAbilities();
    for (const std::string& name : abilities)
        if (!AbilityRegistry::Has(name)) return "\"" + name + "\" is no ability";
    std::error_code ec;
    if (std::filesystem::exists(dataDir, ec) && !std::filesystem::is_empty(dataDir, ec))
        return dataDir + " already holds files; give a new or empty folder";
    if (ec) return dataDir + ": " + ec.message();

    eng::AppConfig config = gameConfig();
    config.dataDir = dataDir;
    {
        // The scope makes Progress::get() find the record these services opened. It ends before
        // the services do, whose destructor detaches the store from the record.
        GameServices services(config, true);
        eng::StateStore::Scope session(services.session());
        Progress& record = Progress::get();
        for (int slot = 0; slot < slots; ++slot) {
            // The same record serves every slot, so it is emptied first; three slots get the ids
            // 0, 1 and 2.
            record.Clear();
            record.id = slot;
            ensureStarterCreature();
            record.improvementInfos = sampleCreatureRecord().improvementInfos;
            record.abilities.clear();
            for (const std::string& name : abilities)
                record.abilities.emplace_back(name, 0);
            record.Atomic([&] {
                record.SaveImprovements();
                record.SaveAbilities();
            });
        }
    }
    return {};
}

}  // namespace content
