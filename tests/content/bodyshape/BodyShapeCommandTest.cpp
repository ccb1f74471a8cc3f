// The real executable started at the body-shape editor, played by a script from an empty data
// folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "content/startup/GameConfig.hpp"
#include "content/startup/GameServices.hpp"
#include "engine/storage/Png.hpp"
#include "record/Progress.hpp"

namespace {

namespace fs = std::filesystem;

struct ShapeRun {
    int exitCode = -1;
    std::string output;
};

ShapeRun shapeHatchling(const fs::path& data, const std::string& args) {
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                std::string(HATCHLING_BIN_DIR) + "/hatchling --headless " +
                                "--data-dir " + data.string() + " " + args + " 2>&1";
    ShapeRun run;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return run;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p))
        run.output.append(buf, n);
    const int status = ::pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(BodyShapeCommand, AScriptedShapeAndFoodReachTheStore) {
    // The process's own folder: test runs of other checkouts on the machine use the same names.
    const fs::path dir = fs::temp_directory_path() / (std::string("hatchling-body-shape-command") +
                                                      "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const ShapeRun run =
        shapeHatchling(dir / "data", "--body-shape --frames 150 --input-script " +
                                         std::string(HATCHLING_TEST_DATA) + "/body-shape-play.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    eng::AppConfig config = content::gameConfig();
    config.dataDir = (dir / "data").string();
    {
        content::GameServices services(config, true);
        eng::KeyValueStore& store = services.store();
        // The belly widened all the way, the neck narrowed all the way, the tail two steps.
        const float shape[9] = {1, 1.2f, 1, 1, 1.5f, 1, 1, 1, 0.75f};
        for (int i = 0; i < 9; ++i)
            EXPECT_FLOAT_EQ(store.getFloat("0bs" + std::to_string(i)), shape[i]) << i;
        EXPECT_EQ(store.getInt("0ft"), 1);
        EXPECT_EQ(store.getInt("0c0"), 16777215);
        EXPECT_EQ(store.getInt("0c1"), 0);
        EXPECT_FALSE(store.hasKey("0a"));
        auto skin = eng::png::load((dir / "data" / "0.png").string());
        ASSERT_TRUE(skin.ok()) << skin.message();
        EXPECT_EQ(skin.value().width, 512);
        EXPECT_EQ(skin.value().height, 512);
    }
    Progress::get().Clear();
}

}  // namespace
