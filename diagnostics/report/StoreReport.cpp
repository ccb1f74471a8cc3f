#include "diagnostics/report/Report.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "record/Progress.hpp"

namespace diagnostics {

void reportStore(eng::World&, JsonObject& out) {
    // Names only: enough for a script to check that a run left exactly the record's keys.
    JsonObject store;
    store.set("keys", Progress::get().store().keys());
    out.set("store", store);
}

}  // namespace diagnostics
