/*
 * Collects the settings and surroundings a run has, asking the running App, the audio system, the
 * settings system and the search for the game's data, into one object under "desktop". A source
 * that is absent leaves its fields out, except the data folder, which is then written as null.
 */
#include <optional>

#include "content/game/StageMaps.hpp"
#include "content/settings/DesktopSettings.hpp"
#include "diagnostics/report/Report.hpp"
#include "engine/app/App.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/StopSignals.hpp"
#include "engine/render/RenderSystem.hpp"

namespace diagnostics {

void reportDesktop(eng::World& world, JsonObject& out) {
    JsonObject o;
    eng::App* app = eng::App::current();
    // There may be no current App, or it may be running another world; its fields are written when
    // it owns the world being reported.
    if (app && &app->world() == &world) {
        o.set("fullscreen", app->fullscreen());
        o.set("width", app->config().width);
        o.set("height", app->config().height);
        o.set("showFps", app->config().showFps);
        o.set("stoppedBy", eng::stopSignalName(app->stoppedBy()));
    }
    if (auto* audio = world.system<eng::Audio>()) {
        o.set("musicVolume", static_cast<double>(audio->musicVolume()));
        o.set("effectsVolume", static_cast<double>(audio->effectVolume()));
    }
    o.set("uiScale", content::scaleWord(content::uiScale()));
    if (auto* settings = world.system<content::DesktopSettings>()) {
        o.set("settingsFile", settings->path());
        o.set("settingsError", settings->saveError());
    }
    const eng::DataFolderFound data = content::findGameData();
    if (data.folder)
        o.set("dataFolder", *data.folder);
    else
        o.setNull("dataFolder");
    out.set("desktop", o);
}

}  // namespace diagnostics
