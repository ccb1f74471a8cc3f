// A benchmark process runs in one game session: code it measures with no world at hand (the
// record, the options) reaches it, and the worlds it makes share it.
#include <memory>

#include "engine/core/StateStore.hpp"

namespace {

eng::StateStore::Scope session(std::make_shared<eng::StateStore>());

}  // namespace
