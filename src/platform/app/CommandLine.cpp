/*
 * Turns the argument list into a CommandLine in one left-to-right pass, and holds the help text
 * beside it. Plain switches set a flag, while the other options consume the argument after them
 * and check it before the pass moves on. The first bad argument ends the parse with a message in
 * error. Fields set before that point keep their new values, so a caller should use the result
 * only when Parse returns true.
 */
#include "platform/app/CommandLine.h"

#include <cmath>
#include <cstdlib>

namespace kh {
namespace {

// Accepts a decimal number only if it fills the whole string: "12" passes, while "12x" fails
// because strtol stops at the x. The empty string needs its own test, since there the end pointer
// also sits on the terminator. out is written even on failure, so read it only after true.
bool ParseInt(const std::string& s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    out = int(v);
    return !s.empty() && end && *end == '\0';
}

}  // namespace

// Written by hand apart from Parse, so a new option or a changed default window size has to be
// entered here too.
std::string CommandLine::Usage() {
    return "usage: khutor [options]\n"
           "  --help                 this text\n"
           "  --version              print the version\n"
           "  --headless             no window, no GL, no audio device; fixed frame delta of 1/60 s\n"
           "  --frames N             stop after N frames\n"
           "  --script FILE          play a scenario script (see README)\n"
           "  --data-dir DIR         where saves live (default $XDG_DATA_HOME/khutor)\n"
           "  --assets-dir DIR       files there replace the built-in ones of the same name\n"
           "  --seed N               seed the random numbers\n"
           "  --scene NAME|INDEX     start in another scene (Menu, Village, yard)\n"
           "  --screenshot FILE.png  render offscreen (no display needed) and save a PNG\n"
           "  --window WxH           window size (default 1280x720)\n"
           "  --fullscreen           start full screen\n"
           "  --fps                  show the frame counter\n"
           "  --dev                  developer mode: the game shows its developer tools\n"
           "  --ads-fill yes|no      whether the local advert provider has adverts\n"
           "  --ads-fail yes|no      whether showing an advert fails\n";
}

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    // Takes i by reference so that the value is consumed and the loop does not read it as an
    // option. The next argument is taken whatever it looks like, even if it begins with dashes.
    auto value = [&](size_t& i, std::string& v) {
        if (i + 1 >= args.size()) {
            error = args[i] + " needs a value";
            return false;
        }
        v = args[++i];
        return true;
    };
    // Leaves target unset unless the option appears, so "not given" stays distinct from "no".
    auto yesNo = [&](const std::string& v, std::optional<bool>& target) {
        if (v == "yes" || v == "1" || v == "true") target = true;
        else if (v == "no" || v == "0" || v == "false") target = false;
        else {
            error = "expected yes or no, got '" + v + "'";
            return false;
        }
        return true;
    };
    // Starts at index 0, so args must not include the program name, which would be refused as an
    // unknown option. When an option is repeated, the last one wins.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        int n = 0;
        if (a == "--help" || a == "-h") out.help = true;
        else if (a == "--version") out.version = true;
        else if (a == "--headless") out.headless = true;
        else if (a == "--fullscreen") out.fullscreen = true;
        else if (a == "--fps") out.showFps = true;
        else if (a == "--dev") out.dev = true;
        else if (a == "--frames") {
            if (!value(i, v)) return false;
            // The comma operator stores the message and then yields false as the return value.
            if (!ParseInt(v, n) || n < 0) return error = "--frames needs a whole number", false;
            out.frames = n;
        } else if (a == "--seed") {
            if (!value(i, v)) return false;
            if (!ParseInt(v, n)) return error = "--seed needs a whole number", false;
            // Negative seeds are allowed and wrap around to large unsigned values.
            out.seed = unsigned(n);
        } else if (a == "--script-step") {
            if (!value(i, v)) return false;
            if (!ParseInt(v, n) || n < 1) return error = "--script-step needs a step number", false;
            out.scriptStep = n;
        } else if (a == "--clock-offset") {
            if (!value(i, v)) return false;
            char* end = nullptr;
            out.clockOffset = std::strtod(v.c_str(), &end);
            // strtod also reads "inf" and "nan", and NaN would pass the test for negatives, hence
            // isfinite.
            if (v.empty() || *end || !std::isfinite(out.clockOffset) || out.clockOffset < 0)
                return error = "--clock-offset needs seconds of zero or more", false;
        } else if (a == "--data-dir") {
            // Text options are stored unchecked; an empty value looks the same as the option not
            // being given.
            if (!value(i, out.dataDir)) return false;
        } else if (a == "--assets-dir") {
            if (!value(i, out.assetsDir)) return false;
        } else if (a == "--script") {
            if (!value(i, out.script)) return false;
        } else if (a == "--scene") {
            if (!value(i, out.scene)) return false;
        } else if (a == "--screenshot") {
            if (!value(i, out.screenshot)) return false;
        } else if (a == "--window") {
            if (!value(i, v)) return false;
            size_t x = v.find('x');
            int w = 0, h = 0;
            // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails
            // because "720x2" is not a number. Neither side may be under 64.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 ||
                h < 64)
                return error = "--window needs WIDTHxHEIGHT, for example 1280x720", false;
            out.windowWidth = w;
            out.windowHeight = h;
        } else if (a == "--ads-fill") {
            if (!value(i, v) || !yesNo(v, out.adsFill)) return false;
        } else if (a == "--ads-fail") {
            if (!value(i, v) || !yesNo(v, out.adsFail)) return false;
        } else {
            // Bare words land here too, as there are no positional arguments.
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

}  // namespace kh
