/*
 * Turns the command line into one run of the game: a card command without a window, a preview, the
 * demo, or the game from its menu, an editor or a stage. Arguments are parsed first, then the
 * services supply folders and saved settings, and only then is the App built from the finished
 * config. After that one starting scene is chosen, loaded and run to its end. Wrong arguments
 * caught here give exit status 2, and failures to start or to read a map give 1.
 */
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "content/bodyshape/BodyShapeScene.hpp"
#include "content/cards/CardCommands.hpp"
#include "content/cards/CardDrop.hpp"
#include "content/game/GameScene.hpp"
#include "content/game/MenuAndEditorScenes.hpp"
#include "content/game/StageMaps.hpp"
#include "content/game/StarterCreature.hpp"
#include "content/preview/CreaturePreviewScene.hpp"
#include "content/preview/EnemyPreviewScene.hpp"
#include "content/preview/MapPreviewScene.hpp"
#include "content/startup/GameConfig.hpp"
#include "content/startup/GameServices.hpp"
#include "content/startup/Replay.hpp"
#include "content/ui/NoticeWindow.hpp"
#include "core/Scene.hpp"
#include "diagnostics/autoplay/Autoplay.hpp"
#include "diagnostics/report/Report.hpp"
#include "engine/app/App.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/demo/DemoScene.hpp"
#include "engine/platform/StopSignals.hpp"
#include "engine/storage/Files.hpp"
#include "menu/MainMenu.hpp"
#include "record/Progress.hpp"

int main(int argc, char** argv) {
    // A replay is the recorded run's own start arguments, run headless on the recording.
    std::vector<std::string> args = content::argumentsOf(argc, argv);
    // Filled in by replayArguments and passed on to the folder object below.
    std::string replayTemp;
    if (const auto replay = content::replayArguments(args, replayTemp); !replay.error.empty()) {
        std::fprintf(stderr, "hatchling: --replay: %s\n", replay.error.c_str());
        return 2;
    }
    // Declared before the services and the App, so it is destroyed after both and the replay's
    // folder outlasts all who use it.
    const content::TemporaryFolder replayFolder(replayTemp);

    CLI::App cli{"Hatchling: hatch a creature, shape it, and grow it through 80 stages."};
    // Many options write straight into this config. CLI11 leaves a variable alone when its option
    // is absent, so the game's defaults stay in force.
    eng::AppConfig config = content::gameConfig();
    // Kept apart from config.fullscreen, because the saved setting may be used only when neither
    // window flag was given.
    bool windowed = false;
    std::string size;
    uint32_t seed = 0;
    cli.add_flag("--headless", config.headless, "Run without window or sound, 1/30 s per frame");
    auto* full = cli.add_flag("--fullscreen", config.fullscreen, "Start in fullscreen");
    cli.add_flag("--window", windowed, "Start in a window (the default)")->excludes(full);
    cli.add_option("--size", size, "Window size as WxH, e.g. 1280x720");
    cli.add_flag("--show-fps", config.showFps, "Show frames per second");
    cli.add_option("--frames", config.frames, "Run this many frames, then exit")
        ->check(CLI::Range(1, 100000000));
    cli.add_option("--screenshot", config.screenshotPath,
                   "After the frames, write the last frame to this PNG file");
    // Zero is a valid seed, so the option object is kept to tell a given 0 from no seed at all.
    auto* seedOpt = cli.add_option("--seed", seed, "Seed the shared random source");
    cli.add_option("--data-dir", config.dataDir, "Folder for saves, skins and screenshots");
    cli.add_option("--input-script", config.inputScript, "Replay the input events of this file")
        ->check(CLI::ExistingFile);
    cli.add_option("--record", config.recordPath,
                   "Record this session (seed, start arguments, every input and time step) "
                   "into this file, for --replay");
    std::string replayPath;
    cli.add_option("--replay", replayPath,
                   "Play a recorded session back headless, from a fresh data folder unless "
                   "--data-dir is given");
    bool offline = false;
    cli.add_flag("--offline", offline, "Behave as if the network were unreachable");
    std::string previewMap;
    int previewLand = 0;
    // Kept so that other options can name it: --land is refused without it, and --preview-enemies
    // is refused beside it.
    auto* previewOpt =
        cli.add_option("--preview-map", previewMap,
                       "Build this map text with the game's world builder and look at it")
            ->check(CLI::ExistingFile);
    cli.add_option("--land", previewLand, "Land slot (0-4) for --preview-map")
        ->check(CLI::Range(0, 4))
        ->needs(previewOpt);
    bool previewCreature = false;
    int slot = 0;
    std::string report;
    auto* creatureOpt =
        cli.add_flag("--preview-creature", previewCreature,
                     "Look at a creature walking: slot N's (--slot) or a built-in sample");
    // Slot 0 is a real slot too, so the preview asks this object whether a slot was given.
    auto* slotOpt = cli.add_option("--slot", slot, "Record slot for --preview-creature")
                        ->check(CLI::Range(0, 999))
                        ->needs(creatureOpt);
    bool previewEnemies = false;
    cli.add_flag("--preview-enemies", previewEnemies,
                 "Look at every enemy of the roster, weakest first")
        ->excludes(creatureOpt)
        ->excludes(previewOpt);
    cli.add_option("--report", report, "At exit, write a JSON summary of the run to this file");
    int stage = 0;
    // Stage 0 can be asked for, so the later code tests the option and not the number.
    auto* stageOpt = cli.add_option("--stage", stage, "Play this stage (0-79) of the creature")
                         ->check(CLI::Range(0, 79));
    std::string mapFile;
    cli.add_option("--map", mapFile, "Play this map text instead of the stage's own")
        ->check(CLI::ExistingFile);
    bool autoplay = false;
    auto* autoplayOpt = cli.add_flag(
        "--autoplay", autoplay,
        "Let the computer steer the player; the run ends a second after the stage ends");
    bool autoplayNext = false;
    auto* nextOpt =
        cli.add_flag(
               "--autoplay-next", autoplayNext,
               "With --autoplay, press Next (or Restart) at the end of each stage and play on")
            ->needs(autoplayOpt);
    bool autoplayEditor = false;
    // Next and Editor are two different ways out of a finished stage, hence the exclusion.
    cli.add_flag("--autoplay-editor", autoplayEditor,
                 "With --autoplay, press Editor at the end of the stage and end in the editor")
        ->needs(autoplayOpt)
        ->excludes(nextOpt);
    bool omniscient = false;
    cli.add_flag("--autoplay-omniscient", omniscient,
                 "With --autoplay, know every creature and food of the stage, not only those in "
                 "view, and run only from those that can eat the player")
        ->needs(autoplayOpt);
    bool revive = false;
    cli.add_flag("--autoplay-revive", revive,
                 "With --autoplay, take the revival the game offers after a defeat")
        ->needs(autoplayOpt);
    std::vector<std::string> defeats;
    // The comma separates causes, so one argument such as a,b arrives as two entries.
    cli.add_option("--autoplay-defeats", defeats,
                   "With --autoplay from the editor: causes of earlier defeats (e.g. poison), "
                   "for the editor's shop strategy")
        ->delimiter(',')
        ->needs(autoplayOpt);
    bool demo = false;
    cli.add_flag("--demo", demo, "Show the engine's demo scene");
    bool bodyShape = false;
    // Starting a new creature conflicts with options that look at, or play, an existing one, so
    // the parser turns such pairs away.
    auto* bodyShapeOpt =
        cli.add_flag("--body-shape", bodyShape,
                     "Start a new creature in the first free slot at the body-shape editor")
            ->excludes(creatureOpt)
            ->excludes(previewOpt)
            ->excludes(stageOpt);
    bool editor = false;
    cli.add_flag("--editor", editor,
                 "Start in the creature editor with the creature of slot 0 (with --autoplay, "
                 "the editor spends the points and finishes into the stage)")
        ->excludes(stageOpt)
        ->excludes(bodyShapeOpt);
    std::vector<std::string> exportCard;
    // Takes exactly two values, the slot first and the file second.
    cli.add_option("--export-card", exportCard,
                   "Write the card of the creature in SLOT to FILE (no window), then exit")
        ->expected(2)
        ->type_name("SLOT FILE");
    std::string importCard;
    cli.add_option("--import-card", importCard,
                   "Bring the creature of a card into the first free slot (no window), then exit");
    try {
        // CLI11 reads a vector of arguments from its back, so cliArguments has to deliver them in
        // that order.
        cli.parse(content::cliArguments(args));
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError; exit prints the right text and gives 0
        // for help and another status for a real error.
        return cli.exit(e);
    }
    config.recordArgs = content::recordedArguments(args);
    // From here a stop signal waits for the first frame, so start-up (the store's backup among
    // it) is never cut short.
    eng::installStopSignals();

    // Saves, skins, the log and settings.toml, before anything else can want them.
    content::GameServices services(config, offline);
    // The services settle which folder is really used, and the App must be given that one.
    config.dataDir = services.folders().data;
    // Card commands finish here, before any App or window exists, so they bring a session scope of
    // their own.
    if (!exportCard.empty() || !importCard.empty()) {
        eng::StateStore::Scope session(services.session());
        return content::cards::runCardCommands(exportCard, importCard);
    }
    const eng::Settings& settings = services.settings();
    // The saved size replaces the default here, and --size, handled further down, replaces both.
    config.width = settings.window.width;
    config.height = settings.window.height;
    // An explicit --fullscreen or --window beats the saved setting.
    if (!*full && !windowed) config.fullscreen = settings.window.fullscreen;
    // Either source can switch the display on, but the command line cannot switch off a saved yes.
    config.showFps = config.showFps || settings.window.showFps;
    // Without its data the menu still runs, and a stage says what is missing; say it here too.
    if (const auto data = content::findGameData(); !data.folder)
        std::fprintf(stderr, "hatchling: %s\n", data.message(content::gameDataMarker).c_str());
    config.vsync = settings.options.vsync;

    if (!size.empty()) {
        int w = 0, h = 0;
        char x = 0;
        // All three parts must be read: 1280x720 gives 1280, x and 720. With spaces, as in 1280 x
        // 720, the separator read is the blank, the second number fails and the size is refused.
        if (std::sscanf(size.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') ||
            w < 64 || h < 64 || w > 16384 || h > 16384) {
            std::fprintf(stderr, "--size: expected WxH between 64x64 and 16384x16384\n");
            return 2;
        }
        config.width = w;
        config.height = h;
    }
    if (*seedOpt) config.seed = seed;
    // The picture is taken after the last frame, so a screenshot without --frames needs a frame
    // count; one frame is enough.
    if (!config.screenshotPath.empty() && config.frames <= 0) config.frames = 1;

    // The config must be complete by now, since the App is built from it.
    eng::App app(config);
    if (!app.ok()) {
        std::fprintf(stderr, "hatchling: %s\n", app.error().c_str());
        return 1;
    }
    // Attached before any scene is loaded, so the first scene already finds the services in its
    // world.
    services.attach(app.world());
    app.world().addSystem(std::make_unique<content::cards::CardDropSystem>());
    // Volumes are not part of the config, so they are set on the running audio.
    app.audio().setMusicVolume(settings.volume.music);
    app.audio().setEffectVolume(settings.volume.effects);

    // A store found damaged at start-up is told over whatever scene shows first.
    const auto tellStoreNotice = [&] {
        // Each path calls this after loadSceneNow, so the window opens over the scene just loaded.
        // An empty notice shows nothing.
        if (!services.storeNotice().empty())
            content::NoticeWindow::Show(app.world(), "Your saved creatures",
                                        services.storeNotice());
    };

    // The previews and the demo each return on their own, and the first match wins: --preview-map
    // together with --demo shows the map.
    if (!previewMap.empty()) {
        // The parser only checked that the file exists; reading it can still fail.
        auto bytes = eng::files::readWhole(previewMap);
        if (!bytes) {
            std::fprintf(stderr, "hatchling: %s: %s\n", previewMap.c_str(),
                         bytes.message().c_str());
            return 1;
        }
        std::string text(bytes.value().begin(), bytes.value().end());
        // The scene gets a pointer to this variable, so it must outlive the load, and it is tested
        // only after loadSceneNow has built the map.
        std::optional<MapTextError> error;
        content::registerMapPreviewScene(app.world(), std::move(text), previewLand, &error);
        app.world().loadSceneNow(content::mapPreviewSceneIndex);
        if (error) {
            std::fprintf(stderr, "hatchling: %s: %s\n", previewMap.c_str(),
                         error->Describe().c_str());
            return 1;
        }
        tellStoreNotice();
        return diagnostics::runWithReport(app, report);
    }

    if (previewCreature) {
        // Without --slot the scene gets no number and shows its built-in sample; --slot 0 shows
        // the creature in slot 0.
        content::registerCreaturePreviewScene(app.world(),
                                              {*slotOpt ? std::optional(slot) : std::nullopt});
        app.world().loadSceneNow(content::creaturePreviewSceneIndex);
        tellStoreNotice();
        return diagnostics::runWithReport(app, report);
    }

    if (previewEnemies) {
        content::registerEnemyPreviewScene(app.world());
        app.world().loadSceneNow(content::enemyPreviewSceneIndex);
        tellStoreNotice();
        return diagnostics::runWithReport(app, report);
    }

    if (demo) {
        eng::demo::registerDemoScene(app.world());
        app.world().loadSceneNow(eng::demo::demoSceneIndex);
        tellStoreNotice();
        return diagnostics::runWithReport(app, report);
    }

    // The game starts at the menu; a stage, a map or the autoplay goes straight to a stage of
    // the creature in slot 0, and --body-shape to the body-shape editor of a new creature.
    const bool toStage = *stageOpt || !mapFile.empty() || autoplay;
    content::MenuSceneOptions menu;
    // The App is captured by reference, so this must not be called once the App is gone.
    menu.quit = [&app] { app.quit(); };
    menu.helpAddress = services.gameSettings().help.videoUrl;
    content::GameSceneOptions game;
    // A plain pointer into the services, which are declared before the App and so are destroyed
    // after it.
    game.video = &services.rewardedVideo();
    if (!mapFile.empty()) {
        // The text is read before any scene is registered, so an unreadable map ends the run at
        // once.
        auto bytes = eng::files::readWhole(mapFile);
        if (!bytes) {
            std::fprintf(stderr, "hatchling: %s: %s\n", mapFile.c_str(), bytes.message().c_str());
            return 1;
        }
        game.mapText = std::string(bytes.value().begin(), bytes.value().end());
        game.mapName = mapFile;
    }
    int first = content::gameSceneIndex;
    if (bodyShape) {
        // As the menu's egg does, in the first free slot.
        Progress::get().id = -1;
        // Starting from -1, the loop steps on while the next slot is taken, and the increment
        // after it lands on the free one. With slots 0 and 1 taken the id goes to 1 and then 2;
        // with none taken it becomes 0.
        while (Progress::get().HasNextSave())
            ++Progress::get().id;
        ++Progress::get().id;
        MainMenu::PrepareNewCreature();
        first = content::bodyShapeEditorSceneIndex;
    } else if (toStage || editor) {
        // The slot is chosen first, because the starter creature is ensured for the current one.
        Progress::get().id = 0;
        content::ensureStarterCreature();
        // Set after the creature is in place, so the asked stage has the last word over its own.
        if (*stageOpt) Progress::get().mission = stage;
        // Autoplay alone leads to the game scene; together with --editor the run begins in the
        // editor.
        if (editor) first = static_cast<int>(SceneName::CreatureEditor);
    } else {
        first = static_cast<int>(SceneName::Menu);
    }
    // Both registrations must come before loadSceneNow, which picks the scene by its index. The
    // options are moved away here, so they have to be complete.
    content::registerMenuAndEditorScenes(app.world(), std::move(menu));
    content::registerGameScene(app.world(), std::move(game));
    // The pilot joins before the first scene loads and is there from its start.
    if (autoplay) {
        diagnostics::AutoplayOptions pilot;
        pilot.playOn = autoplayNext;
        pilot.toEditor = autoplayEditor;
        pilot.omniscient = omniscient;
        pilot.revive = revive;
        pilot.defeats = defeats;
        pilot.quit = [&app] { app.quit(); };
        diagnostics::addAutoplay(app.world(), std::move(pilot));
    }
    app.world().loadSceneNow(first);
    tellStoreNotice();
    // The run's result becomes the exit status of the program.
    return diagnostics::runWithReport(app, report);
}
