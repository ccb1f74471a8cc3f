#pragma once
#include <string>
#include <vector>

namespace content {

// The command line as words, without the program's name.
std::vector<std::string> argumentsOf(int argc, char** argv);

// Turns a "--replay FILE" in args into the run the recording needs: the recorded start arguments,
// then the given ones without --replay, run headless on FILE as an input script with the
// recording's seed and frame count (where args do not set them). Without --data-dir the replay
// gets a fresh folder of its own, named in temporaryFolder, so it never touches a player's saves.
// args are left alone when there is no --replay.
struct ReplayResult {
    std::string error;  // the recording cannot be used: nothing is run
};
ReplayResult replayArguments(std::vector<std::string>& args, std::string& temporaryFolder);

// What a recording keeps of args: what decides the game's start (stage, editor, autoplay,
// map...), not where outputs go, how the window opens or what the recording itself gives.
std::vector<std::string> recordedArguments(const std::vector<std::string>& args);

// args as CLI11 takes a vector: last first.
std::vector<std::string> cliArguments(const std::vector<std::string>& args);

// Removes a folder and what it holds when it goes; nothing for an empty path.
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string path) : path_(std::move(path)) {}
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

private:
    std::string path_;
};

}  // namespace content
