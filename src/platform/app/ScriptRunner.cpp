#include "platform/app/ScriptRunner.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace kh {
namespace {

// How many words each command takes; -1 means "the rest of the line is one text".
const std::map<std::string, int>& Arity() {
    static const std::map<std::string, int> a = {
        {"frames", 1},      {"seconds", 1},        {"joystick", 2},    {"touch", 4},      {"key", 2},
        {"click", 1},       {"press", 1},          {"release", 1},     {"lookat", 1},     {"expect-text", -1},
        {"expect-no-text", -1}, {"expect-pref", -2}, {"expect-near", 5}, {"expect-file", -2}, {"pref", 3},
        {"dump", 1},        {"screenshot", 1},     {"restart", 0},
    };
    return a;
}

bool ToFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && !s.empty();
}

bool ToInt(const std::string& s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    out = int(v);
    return end && *end == '\0' && !s.empty();
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

bool ScriptRunner::Parse(const std::string& text, std::vector<ScriptLine>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        ScriptLine sl;
        sl.number = number;
        size_t sp = line.find_first_of(" \t");
        sl.command = line.substr(0, sp);
        sl.rest = sp == std::string::npos ? std::string{} : Trim(line.substr(sp));
        auto it = Arity().find(sl.command);
        if (it == Arity().end()) {
            error = "line " + std::to_string(number) + ": unknown command '" + sl.command + "'";
            return false;
        }
        std::istringstream words(sl.rest);
        for (std::string w; words >> w;) sl.args.push_back(w);
        int want = it->second;
        if (want == -1) {
            if (sl.rest.empty()) {
                error = "line " + std::to_string(number) + ": '" + sl.command + "' needs a text";
                return false;
            }
        } else if (want == -2) {
            // A key or name, then free text.
            size_t s2 = sl.rest.find_first_of(" \t");
            if (sl.rest.empty() || s2 == std::string::npos) {
                error = "line " + std::to_string(number) + ": '" + sl.command + "' needs a name and a value";
                return false;
            }
            sl.args = {sl.rest.substr(0, s2), Trim(sl.rest.substr(s2))};
        } else if (int(sl.args.size()) != want && !(sl.command == "pref" && sl.args.size() > 3)) {
            error = "line " + std::to_string(number) + ": '" + sl.command + "' takes " + std::to_string(want) +
                    " argument(s)";
            return false;
        }
        out.push_back(std::move(sl));
    }
    return true;
}

bool ScriptRunner::SceneHasStarted(const std::vector<ScriptLine>& lines, int line) {
    for (const ScriptLine& l : lines) {
        if (l.number >= line) break;
        if (l.command == "frames" || l.command == "seconds" || l.command == "restart") return true;
    }
    return false;
}

int ScriptRunner::Run(const std::vector<ScriptLine>& lines, ScriptHost& host, int firstLine) {
    for (const ScriptLine& l : lines) {
        if (l.number < firstLine) continue;
        std::string error;
        bool ok = true;
        const auto& a = l.args;
        float f[5] = {};
        int n = 0;
        const std::string& c = l.command;
        if (c == "frames") {
            ok = ToInt(a[0], n) && n >= 0 ? host.RunFrames(n, error) : (error = "bad frame count", false);
        } else if (c == "seconds") {
            ok = ToFloat(a[0], f[0]) && f[0] >= 0 ? host.RunSeconds(f[0], error) : (error = "bad seconds", false);
        } else if (c == "joystick") {
            ok = ToFloat(a[0], f[0]) && ToFloat(a[1], f[1]) ? host.Joystick(f[0], f[1], error)
                                                            : (error = "bad joystick axes", false);
        } else if (c == "touch") {
            ok = ToInt(a[1], n) && ToFloat(a[2], f[0]) && ToFloat(a[3], f[1])
                     ? host.Touch(a[0], n, f[0], f[1], error)
                     : (error = "bad touch arguments", false);
        } else if (c == "key") {
            ok = host.Key(a[0], a[1], error);
        } else if (c == "click") {
            ok = host.Click(a[0], error);
        } else if (c == "press" || c == "release") {
            ok = host.Press(a[0], c == "press", error);
        } else if (c == "lookat") {
            ok = host.LookAt(a[0], error);
        } else if (c == "expect-text" || c == "expect-no-text") {
            ok = host.ExpectText(l.rest, c == "expect-text", error);
        } else if (c == "expect-pref") {
            ok = host.ExpectPref(a[0], a[1], error);
        } else if (c == "expect-near") {
            ok = ToFloat(a[1], f[0]) && ToFloat(a[2], f[1]) && ToFloat(a[3], f[2]) && ToFloat(a[4], f[3])
                     ? host.ExpectNear(a[0], f[0], f[1], f[2], f[3], error)
                     : (error = "bad coordinates", false);
        } else if (c == "expect-file") {
            ok = host.ExpectFile(a[0], a[1], error);
        } else if (c == "pref") {
            if (SceneHasStarted(lines, l.number)) {
                ok = false;
                error = "'pref' is only allowed before the first frames, seconds or restart";
            } else {
                // The value is everything after the type word, so strings may hold spaces.
                size_t afterKey = l.rest.find_first_of(" \t");
                size_t typeStart = l.rest.find_first_not_of(" \t", afterKey);
                size_t afterType = l.rest.find_first_of(" \t", typeStart);
                ok = host.Pref(a[0], a[1], Trim(l.rest.substr(afterType)), error);
            }
        } else if (c == "dump") {
            ok = host.Dump(a[0], error);
        } else if (c == "screenshot") {
            ok = host.Screenshot(a[0], error);
        } else if (c == "restart") {
            ok = host.Restart(l.number + 1, error);
        }
        if (!ok) {
            std::fprintf(stderr, "script line %d (%s): %s\n", l.number, c.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace kh
