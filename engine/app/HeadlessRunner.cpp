/*
 * Forces headless on, builds an App and borrows the world that App owns.
 */
#include "engine/app/HeadlessRunner.hpp"

#include "engine/app/App.hpp"

namespace eng {

HeadlessRunner::HeadlessRunner(EverySystem, AppConfig config) {
    config.headless = true;
    app_ = std::make_shared<App>(std::move(config));
    world_ = &app_->world();
}

}  // namespace eng
