/*
 * Turns command lines into ones that can be recorded and replayed. At record time
 * recordedArguments filters the start arguments down to words a recording's header can hold. At
 * replay time replayArguments loads the recording, puts those header words in front of the
 * caller's own, and appends the seed, frame count and data folder where the caller gave none.
 * Since the filter drops these options, only the caller's words are checked for them. A folder
 * made for the replay is reported through temporaryFolder, and TemporaryFolder deletes the path it
 * is given.
 */
#include "content/startup/Replay.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/input/ScriptedInput.hpp"

namespace content {

namespace {

// Options that take a value, and flags, that a recording leaves out: a replay sets them itself
// or they change nothing of what happens in the game.
constexpr std::array<std::string_view, 9> droppedOptions{
    "--record", "--replay", "--data-dir", "--report",      "--screenshot",
    "--frames", "--size",   "--seed",     "--input-script"};
constexpr std::array<std::string_view, 4> droppedFlags{"--fullscreen", "--window", "--headless",
                                                       "--show-fps"};

// The option's name in "--name" or "--name=value".
std::string_view nameOf(std::string_view word) {
    // Without an '=' find gives npos, and substr then keeps the whole word.
    return word.substr(0, word.find('='));
}

bool takesValueApart(std::string_view word) {
    return word.find('=') == std::string_view::npos;
}

template <size_t N>
bool among(const std::array<std::string_view, N>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Whether args set the option, as "--name value" or "--name=value".
bool sets(const std::vector<std::string>& args, std::string_view name) {
    return std::any_of(args.begin(), args.end(),
                       [&](const std::string& a) { return nameOf(a) == name; });
}

}  // namespace

std::vector<std::string> argumentsOf(int argc, char** argv) {
    std::vector<std::string> out;
    for (int i = 1; i < argc; ++i)
        out.emplace_back(argv[i]);
    return out;
}

std::vector<std::string> recordedArguments(const std::vector<std::string>& args) {
    std::vector<std::string> out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view name = nameOf(args[i]);
        if (among(droppedFlags, name)) continue;
        if (among(droppedOptions, name)) {
            // The value stands in the next word, so it is skipped too: "--seed 5 --editor" leaves
            // "--editor", while "--seed=5" is a single word.
            if (takesValueApart(args[i])) ++i;
            continue;
        }
        // A recording's header is words without spaces; a word with one cannot come back whole.
        if (args[i].find_first_of(" \t\r\n#") != std::string::npos) continue;
        out.push_back(args[i]);
    }
    return out;
}

ReplayResult replayArguments(std::vector<std::string>& args, std::string& temporaryFolder) {
    std::string file;
    std::vector<std::string> rest;
    bool replay = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (nameOf(args[i]) != "--replay") {
            rest.push_back(args[i]);
            continue;
        }
        replay = true;
        if (!takesValueApart(args[i]))
            file = args[i].substr(args[i].find('=') + 1);
        else if (i + 1 < args.size())
            file = args[++i];
    }
    if (!replay) return {};
    // A bare --replay at the end of the line, or "--replay=", leaves file empty and ends here.
    if (file.empty()) return {"it needs the file of a recorded session"};
    const auto parsed = eng::ScriptedInput::load(file);
    if (!parsed.script) return {parsed.error};
    const eng::ScriptedInput::Header& header = parsed.script->header();
    if (!header.seed) return {file + ": not a recorded session (it has no seed line)"};

    std::vector<std::string> out = header.args;
    out.insert(out.end(), rest.begin(), rest.end());
    out.insert(out.end(), {"--headless", "--input-script", file});
    if (!sets(rest, "--seed")) out.insert(out.end(), {"--seed", std::to_string(*header.seed)});
    // Without a stored count, lastFrame() + 1 turns an index into a count: a last frame of 99
    // plays 100 frames.
    if (!sets(rest, "--frames")) {
        // A recording cut short by a crash has no frame count: play to its last line.
        const uint64_t frames = header.frames ? *header.frames : parsed.script->lastFrame() + 1;
        if (frames == 0) return {file + ": the recording holds no frame to play"};
        out.insert(out.end(), {"--frames", std::to_string(frames)});
    }
    if (!sets(rest, "--data-dir")) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "hatchling-replay-XXXXXX").string();
        // mkdtemp replaces the Xs in place and creates the folder, so from here on pattern holds
        // its real path.
        if (!mkdtemp(pattern.data())) return {"cannot make a fresh data folder for the replay"};
        temporaryFolder = pattern;
        out.insert(out.end(), {"--data-dir", pattern});
    }
    // Every error returns before this point, so args change only when the replay can run.
    args = std::move(out);
    return {};
}

std::vector<std::string> cliArguments(const std::vector<std::string>& args) {
    // CLI11 takes words off the back of the vector, so {"--seed", "5"} has to become {"5",
    // "--seed"}.
    return std::vector<std::string>(args.rbegin(), args.rend());
}

TemporaryFolder::~TemporaryFolder() {
    if (path_.empty()) return;
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace content
