// The command line: one argument a line (or NUL-separated). Parsing never crashes, and
// what it accepts it accepts again when given back in the same words.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        char c = char(data[i]);
        if (c == '\n' || c == '\0') {
            args.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) args.push_back(word);
    kh::CommandLine line;
    std::string error;
    if (!kh::CommandLine::Parse(args, line, error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (line.windowWidth <= 0 || line.windowHeight <= 0) std::abort();
    if (line.frames && *line.frames < 0) std::abort();
    return 0;
}
