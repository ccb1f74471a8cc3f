#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/BenchApp.hpp"
#include "content/game/GameScene.hpp"
#include "content/game/MenuAndEditorScenes.hpp"
#include "content/startup/GameConfig.hpp"
#include "content/startup/GameServices.hpp"
#include "content/startup/SampleRecord.hpp"
#include "core/Scene.hpp"
#include "engine/app/App.hpp"
#include "play/enemy/Enemy.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int galleryCreatures = 20;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A data folder of this process's own with the sample creature in each of the gallery's slots,
// made once and removed when the process ends.
const std::string& galleryFolder() {
    static const struct Folder {
        fs::path path =
            fs::temp_directory_path() / ("hatchling-menu-bench-" + std::to_string(::getpid()));
        std::string error;
        Folder() {
            fs::remove_all(path);
            error = content::saveSampleRecord(path.string(), {"Running"}, galleryCreatures);
        }
        ~Folder() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } folder;
    static const std::string path = folder.error.empty() ? folder.path.string() : std::string();
    return path;
}

// The menu as the executable opens it on that folder, headless at 1280×720.
struct MenuApp {
    std::unique_ptr<content::GameServices> services;
    std::unique_ptr<eng::App> app;
    std::string error;

    MenuApp() {
        bench::useBenchDrivers();
        const std::string& data = galleryFolder();
        if (data.empty()) {
            error = "the gallery's data folder could not be written";
            return;
        }
        eng::AppConfig config = content::gameConfig();
        config.headless = true;
        config.width = 1280;
        config.height = 720;
        config.frames = 1 << 30;
        config.dataDir = data;
        services = std::make_unique<content::GameServices>(config, true);
        config.dataDir = services->folders().data;
        app = std::make_unique<eng::App>(config);
        if (!app->ok()) {
            error = app->error();
            return;
        }
        services->attach(app->world());
        content::registerMenuAndEditorScenes(app->world());
        content::registerGameScene(app->world(), {});
    }
    void load() { app->world().loadSceneNow(static_cast<int>(SceneName::Menu)); }
    double walkers() { return double(app->world().findObjectsOfType<Enemy>().size()); }
};

// Scene load to the end of the first frame: the gallery ground, the egg, the windows and the
// twenty saved creatures dressed and skinned from the store. The creature templates are made
// by the first load of a process and kept, so that load is reported apart as first_ms.
void BM_MenuLoad20Creatures(benchmark::State& state) {
    MenuApp menu;
    if (!menu.error.empty()) {
        state.SkipWithError(menu.error.c_str());
        return;
    }
    bench::measureLoads(state, [&] {
        menu.load();
        menu.app->frame();
    });
    state.counters["creatures"] = menu.walkers();
}

// A menu frame headless, CPU time: the twenty creatures walking the gallery after two seconds.
void BM_MenuFrame20CreaturesHeadless(benchmark::State& state) {
    MenuApp menu;
    if (!menu.error.empty()) {
        state.SkipWithError(menu.error.c_str());
        return;
    }
    menu.load();
    for (int i = 0; i < 60; ++i)
        menu.app->frame();
    const double t0 = cpuSeconds();
    for (auto _ : state)
        menu.app->frame();
    state.counters["cpu_ms"] = (cpuSeconds() - t0) * 1e3 / double(state.iterations());
    state.counters["creatures"] = menu.walkers();
    state.counters["objects"] = double(menu.app->world().objectCount());
}

}  // namespace

BENCHMARK(BM_MenuLoad20Creatures)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_MenuFrame20CreaturesHeadless)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_MAIN();
