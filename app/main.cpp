// khutor: the game executable.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/EntryPoint.h"
#include "platform/core/World.h"
#include "platform/render/TestYard.h"
#include "scenes/GameScenes.h"
#include "scenes/VillagePlaces.h"

int main(int argc, char** argv) {
    // Leaves out argv[0], so that Parse does not take the program's own name for an option.
    std::vector<std::string> args(argv + 1, argv + argc);
    kh::CommandLine cl;
    std::string error;
    // A command line that fails to parse ends the run with status 2, before any scene is
    // registered.
    if (!kh::CommandLine::Parse(args, cl, error)) {
        std::fprintf(stderr, "khutor: %s\n%s", error.c_str(), kh::CommandLine::Usage().c_str());
        return 2;
    }
    kh::RegisterGameScenes();
    // The renderer's test yard stays reachable with --scene yard.
    kh::SceneRegistry::Register(90, "yard", kh::BuildTestYard);
    // Unlike args, this copy keeps argv[0]: the Application gets the full command line besides the
    // parsed one.
    std::vector<std::string> self(argv, argv + argc);
    kh::Application app({"Menu", KHUTOR_VERSION, &kh::VillagePlaces::Graph()}, self);
    return app.Run(cl);
}
