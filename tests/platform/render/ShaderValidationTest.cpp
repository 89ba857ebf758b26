// Every program the renderer can build, checked offline as GLSL ES 3.00 and linked: the
// phone's compiler is stricter than Mesa's desktop front end and cannot be asked here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/render/detail/ProgramSources.h"

namespace kh::test {
namespace {

void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string Read(const std::string& path) {
    std::stringstream s;
    s << std::ifstream(path).rdbuf();
    return s.str();
}

TEST(ShaderValidation, EveryProgramVariantIsValidGlslEs300AndLinks) {
    if (std::system("command -v glslangValidator >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "glslangValidator is not installed (package glslang-tools; scripts/setup installs it)";
    char pattern[] = "/tmp/khutor-glsl-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string dir = pattern;
    int index = 0;
    for (const detail::ProgramSource& program : detail::AllPrograms()) {
        std::string base = dir + "/" + program.name + std::to_string(index++);
        std::string head = std::string(detail::VersionLine(true)) + program.defines;
        Write(base + ".vert", head + program.vertex);
        Write(base + ".frag", head + program.fragment);
        int rc = std::system(("glslangValidator -l " + base + ".vert " + base + ".frag > " + base + ".out 2>&1").c_str());
        EXPECT_EQ(rc, 0) << program.name << " with\n" << program.defines << Read(base + ".out");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kh::test
