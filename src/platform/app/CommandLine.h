#pragma once
// The executable's command-line flags.
#include <optional>
#include <string>
#include <vector>

namespace kh {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool fullscreen = false;
    bool showFps = false;
    bool dev = false;
    std::optional<int> frames;
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string assetsDir;
    std::string script;
    int scriptStep = 1;      // where a restarted script goes on (repeats written out)
    double clockOffset = 0;  // seconds a restarted script had moved the wall clock
    std::string scene;   // name or build index
    std::string screenshot;
    int windowWidth = 1280, windowHeight = 720;
    std::optional<bool> adsFill;
    std::optional<bool> adsFail;

    // False with `error` on an unknown flag or a bad value.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static std::string Usage();
};

}  // namespace kh
