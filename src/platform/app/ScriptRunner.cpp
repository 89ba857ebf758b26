/*
 * Turns a script's text into a flat list of steps and plays that list against a ScriptHost.
 * Reading goes line by line: the command is looked up in a syntax table, its arguments are split
 * and checked, and blocks are collected on a stack until their `end`. A `repeat` is written out in
 * full, while an `if-active` stays in the list with a jump target, filled in once the list has its
 * final shape. Playing walks the steps in order, turns each into a host call and stops at the
 * first failure. It indexes arguments without checking them, so it relies on the reading having
 * accepted the list.
 */
#include "platform/app/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace kh {
namespace {

// Every kind of blank the line may hold; words split on all of them alike, so that no
// later step can disagree with the split about where a word ends.
constexpr const char* kBlanks = " \t\r\v\f";

// The arguments of each command, one letter each: w a word, i a whole number, f a
// number, T a text (the rest of the line, or a quoted text), R the raw rest of the line
// (stored values are kept byte for byte). Letters after '?' are optional.
const std::map<std::string, std::string>& Syntax() {
    // A new command needs an entry here and a branch in RunLine, or it parses and then fails with
    // "no runner". In "T?f" the time can only follow a quoted text: `wait-text "Done" 5` waits for
    // Done with a time of 5, while `wait-text Done 5` takes "Done 5" as the text.
    static const std::map<std::string, std::string> s = {
        {"frames", "i"},
        {"seconds", "f"},
        {"joystick", "ff"},
        {"touch", "wiff"},
        {"key", "ww"},
        {"click", "w"},
        {"click-text", "T"},
        {"press", "w"},
        {"release", "w"},
        {"slide", "wf"},
        {"drag", "ww"},
        {"lookat", "w?ww"},
        {"teleport", "w?ww"},
        {"approach", "w?f"},
        {"walkto", "w?f"},
        {"driveto", "w?f"},
        {"expect-text", "T"},
        {"expect-no-text", "T"},
        {"expect-text-prefix", "T"},
        {"expect-text-suffix", "T"},
        {"wait-text", "T?f"},
        {"wait-no-text", "T?f"},
        {"expect-pref", "wR"},
        {"expect-pref-match", "wR"},
        {"remember-pref", "ww"},
        {"expect-near", "wffff"},
        {"expect-file", "wT"},
        {"expect-active", "ww"},
        {"expect-moving", "ww"},
        {"expect-children", "wii"},
        {"expect-light", "wff"},
        {"expect-playing", "ww"},
        {"log-expect", "T"},
        {"pref", "wwR"},
        {"file", "wT"},
        {"scene", "w"},
        {"dev", ""},
        {"advert", "w"},
        {"clock", "f"},
        {"dump", "w"},
        {"screenshot", "w"},
        {"context-reset", ""},
        {"restart", ""},
        {"ledger-dump", "w"},
        {"expect-ledger-balanced", ""},
        {"monkey", "fi"},
        {"repeat", "i"},
        {"if-active", "ww"},
        {"end", ""},
    };
    return s;
}

// Words that must be one of a few, by command and argument index.
const std::map<std::pair<std::string, size_t>, std::set<std::string>>& Keywords() {
    // The index counts the entries of `args`, which T and R arguments never enter, since they go
    // to `text`.
    static const std::map<std::pair<std::string, size_t>, std::set<std::string>> k = {
        {{"touch", 0}, {"down", "move", "up"}},
        {{"key", 0}, {"down", "up"}},
        {{"pref", 1}, {"int", "float", "string"}},
        {{"expect-active", 1}, {"yes", "no"}},
        {{"expect-moving", 1}, {"yes", "no"}},
        {{"if-active", 1}, {"yes", "no"}},
        {{"advert", 0}, {"ready", "fail", "reward", "close"}},
    };
    return k;
}

// Lines that set the stage; they must come before the scene starts.
bool IsFixture(const std::string& c) {
    // Parse accepts these lines anywhere; it is RunLine that refuses one placed too late.
    return c == "pref" || c == "file" || c == "scene" || c == "dev";
}

// Lines that neither need the scene nor run frames.
bool LeavesSceneUnstarted(const std::string& c) {
    // `end` is a mere marker left behind by an if-active block. `if-active` itself is not listed,
    // because it asks the host about the scene, so a fixture inside or after such a block is
    // refused.
    return IsFixture(c) || c == "clock" || c == "expect-pref" || c == "expect-pref-match" ||
           c == "remember-pref" || c == "expect-file" || c == "log-expect" || c == "end";
}

// The whole word must be consumed, so "5x" fails. strtod also reads "inf" and "nan", which
// isfinite turns away, and the 1e30 bound keeps the later conversion to float in range. `out` is
// written even when the result is false.
bool ToDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out) && std::fabs(out) < 1e30;
}

// On overflow strtoll returns its own extreme value, which the range check then rejects. The
// narrowing to int happens before that check, so `out` means something only when the result is
// true.
bool ToInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    out = int(v);
    return end && *end == '\0' && v >= -1'000'000'000LL && v <= 1'000'000'000LL;
}

double Number(const std::string& s) {
    return std::strtod(s.c_str(), nullptr);
}

// A carriage return counts as a blank, so lines ending in \r\n read the same as those ending in
// \n.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(kBlanks);
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(kBlanks);
    return s.substr(a, b - a + 1);
}

// Takes the next word off the front of `rest`.
std::string NextWord(std::string& rest) {
    // `rest` must not begin with a blank, or the word comes out empty. Trimming what is left keeps
    // that true for the next call.
    size_t end = rest.find_first_of(kBlanks);
    std::string word = rest.substr(0, end);
    rest = end == std::string::npos ? std::string{} : Trim(rest.substr(end));
    return word;
}

// A text in double quotes at the front of `rest`: false when the closing quote is missing.
bool TakeQuoted(std::string& rest, std::string& text) {
    // Expects the opening quote at index 0. Only \" is resolved here; other backslash pairs are
    // copied whole for Unescape, so that the second half of a pair is not taken for the start of
    // another. In `"a\\" 5` the two backslashes go together, the next quote closes, and the result
    // is `a\` with 5 left in `rest`.
    std::string raw;
    for (size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == '\\' && i + 1 < rest.size() && rest[i + 1] == '"') {
            raw += '"';
            ++i;
        } else if (rest[i] == '\\' && i + 1 < rest.size()) {
            raw += rest.substr(i, 2);
            ++i;
        } else if (rest[i] == '"') {
            text = ScriptRunner::Unescape(raw);
            rest = Trim(rest.substr(i + 1));
            return true;
        } else {
            raw += rest[i];
        }
    }
    return false;
}

// Fills `line` from the text after the command by the command's syntax; false with the reason.
bool ParseArguments(const std::string& syntax, std::string rest, ScriptLine& line, std::string& why) {
    // Once '?' is met, the remaining letters are all optional, and running out of words there is a
    // success.
    bool optional = false;
    for (char kind : syntax) {
        if (kind == '?') {
            optional = true;
            continue;
        }
        // A missing text is refused, but for T an explicit `""` gets through and gives an empty
        // one.
        if (rest.empty()) {
            if (optional) return true;
            why = kind == 'T' || kind == 'R' ? "needs a text" : "needs more arguments";
            return false;
        }
        if (kind == 'R') {
            line.text = rest;
            rest.clear();
        } else if (kind == 'T') {
            if (rest[0] == '"') {
                if (!TakeQuoted(rest, line.text)) return why = "a quoted text has no closing quote", false;
            } else {
                line.text = ScriptRunner::Unescape(rest);
                rest.clear();
            }
        } else {
            std::string word = NextWord(rest);
            double d = 0;
            int n = 0;
            if (kind == 'f' && !ToDouble(word, d)) return why = "'" + word + "' is not a number", false;
            if (kind == 'i' && !ToInt(word, n)) return why = "'" + word + "' is not a whole number", false;
            // The word is stored as written; the number parsed above serves only as a check, and
            // Number reads it again later.
            line.args.push_back(word);
        }
    }
    if (!rest.empty()) return why = "has more arguments than it takes: '" + rest + "'", false;
    return true;
}

// Checks that need the whole line: keywords, signs and the two forms of teleport.
bool CheckValues(ScriptLine& line, std::string& why) {
    const std::string& c = line.command;
    const auto& a = line.args;
    // Runs after ParseArguments, so the arguments marked i or f are known to be numbers by now.
    // Words with no entry in Keywords pass untouched.
    for (size_t i = 0; i < a.size(); ++i) {
        auto it = Keywords().find({c, i});
        if (it == Keywords().end() || it->second.count(a[i])) continue;
        why = "'" + a[i] + "' is not one of";
        for (const std::string& k : it->second) why += " " + k;
        return false;
    }
    double d = 0;
    // The syntax has to call these plain words, since the first may be a place, so the numbers are
    // checked here. RunLine converts them without looking again.
    if (c == "teleport" && a.size() > 1) {
        for (const std::string& w : a)
            if (!ToDouble(w, d)) return why = "'" + w + "' is not a number (teleport X Z [YAW])", false;
    }
    // A lone number is taken for an X without its Z, so a place whose name reads as a number
    // cannot be reached by this command.
    if (c == "teleport" && a.size() == 1 && ToDouble(a[0], d))
        return why = "needs X and Z, or a place", false;
    if (c == "lookat" && a.size() == 2) return why = "needs X, Y and Z, or a name", false;
    if (c == "lookat" && a.size() == 3) {
        for (const std::string& w : a)
            if (!ToDouble(w, d)) return why = "'" + w + "' is not a number (lookat X Y Z)", false;
    }
    if ((c == "frames" && Number(a[0]) < 0) || (c == "seconds" && Number(a[0]) < 0) ||
        (c == "monkey" && Number(a[0]) < 0))
        return why = "cannot run backwards", false;
    // The time of `walkto` follows the target and is argument 1. For the waits the text is kept
    // outside `args`, so the time, when given, is argument 0.
    size_t timeArg = c == "walkto" ? 1 : 0;
    if ((c == "wait-text" || c == "wait-no-text" || c == "walkto") && a.size() > timeArg &&
        Number(a[timeArg]) <= 0)
        return why = "needs a time above zero", false;
    if (c == "driveto" && a.size() > 1 && Number(a[1]) <= 0) return why = "needs a speed above zero", false;
    if (c == "expect-light" && Number(a[2]) < 0) return why = "needs a tolerance of zero or more", false;
    if (c == "expect-near" && Number(a[4]) < 0) return why = "needs a tolerance of zero or more", false;
    if (c == "expect-children" && (Number(a[1]) < 0 || Number(a[1]) > Number(a[2])))
        return why = "needs 0 <= MIN <= MAX", false;
    // Also keeps a count of 0 free to mark an if-active block in OpenRepeat.
    if (c == "repeat" && Number(a[0]) < 1) return why = "needs a count of one or more", false;
    return true;
}

// A script written out whole stays within this many steps, so that a slip of the finger
// in a count (or nested counts) ends in a message and not in a machine out of memory.
constexpr size_t kMaxSteps = 100'000;

// One `repeat` block being read: where it began, how many times, and its lines so far.
// An `if-active` block is read straight into the lines around it (count 0) and keeps its
// `end`, which tells the runner where to go on when the block is passed by.
struct OpenRepeat {
    int line = 0;
    int count = 0;
    std::vector<ScriptLine> body;
};

// Writes the block out `count` times at the end of `into`; false when that is too many steps.
bool CloseRepeat(const OpenRepeat& block, std::vector<ScriptLine>& into, std::string& error) {
    // The first test keeps the unsigned subtraction in the second from wrapping round. The size is
    // worked out before anything is copied: 400 lines repeated 300 times would be 120,000 steps
    // and are refused at once.
    if (into.size() > kMaxSteps || block.body.size() * size_t(block.count) > kMaxSteps - into.size()) {
        error = "line " + std::to_string(block.line) + ": 'repeat' makes the script longer than " +
                std::to_string(kMaxSteps) + " steps";
        return false;
    }
    for (int pass = 1; pass <= block.count; ++pass) {
        for (ScriptLine copy : block.body) {
            // Inner blocks close first, so their copies already carry a pass number. Leaving it
            // alone means a failure names the pass of the innermost repeat.
            if (copy.pass == 0) copy.pass = pass;
            into.push_back(std::move(copy));
        }
    }
    return true;
}

}  // namespace

// Knows only \n and \\; any other backslash stays as it is, including one at the very end. Pairs
// are taken from left to right, so two backslashes followed by n give one backslash and the letter
// n, not a line break.
std::string ScriptRunner::Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out += text[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Appends to `out` and numbers the steps from its front, so it should be handed an empty list. On
// failure `out` may hold the lines read so far, without step numbers.
bool ScriptRunner::Parse(const std::string& text, std::vector<ScriptLine>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    std::vector<OpenRepeat> open;  // the blocks being read, innermost last
    auto target = [&]() -> std::vector<ScriptLine>& { return open.empty() ? out : open.back().body; };
    while (std::getline(in, raw)) {
        ++number;
        std::string line = Trim(raw);
        // A '#' starts a comment only as the first character after the blanks; further along it
        // belongs to the arguments.
        if (line.empty() || line[0] == '#') continue;
        ScriptLine sl;
        sl.number = number;
        std::string rest = line;
        sl.command = NextWord(rest);
        auto it = Syntax().find(sl.command);
        std::string why;
        if (it == Syntax().end()) {
            error = "line " + std::to_string(number) + ": unknown command '" + sl.command + "'";
            return false;
        }
        if (!ParseArguments(it->second, rest, sl, why) || !CheckValues(sl, why)) {
            error = "line " + std::to_string(number) + ": '" + sl.command + "' " + why;
            return false;
        }
        if (sl.command == "repeat") {
            open.push_back({number, int(Number(sl.args[0])), {}});
        } else if (sl.command == "end") {
            if (open.empty())
                return error = "line " + std::to_string(number) + ": 'end' has no 'repeat' or 'if-active'",
                       false;
            // The block is popped before target() is called again, so its lines land in the block
            // around it, or in `out`.
            OpenRepeat block = std::move(open.back());
            open.pop_back();
            if (block.count == 0) {
                target().insert(target().end(), block.body.begin(), block.body.end());
                target().push_back(std::move(sl));
            } else if (!CloseRepeat(block, target(), error)) {
                return false;
            }
        } else if (sl.command == "if-active") {
            // Added before its block is opened, so that it stands in front of the lines it guards
            // and not among them.
            target().push_back(std::move(sl));
            open.push_back({number, 0, {}});
        } else {
            target().push_back(std::move(sl));
        }
    }
    // Only the innermost open block is reported, by the line where it began.
    if (!open.empty()) {
        const char* kind = open.back().count ? "'repeat'" : "'if-active'";
        return error = "line " + std::to_string(open.back().line) + ": " + kind + " has no 'end'", false;
    }
    // Steps, and for each if-active the step after its end, once every copy is in place.
    std::vector<size_t> ifs;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].step = int(i + 1);
        if (out[i].command == "if-active") ifs.push_back(i);
        // The `end` of a repeat was dropped on closing and blocks are copied whole, so each `end`
        // left here has its `if-active` on top of the stack.
        if (out[i].command != "end") continue;
        // Index i is step i + 1, so the step after it is i + 2. An `end` at index 6 gives 8.
        out[ifs.back()].skipTo = int(i + 2);
        ifs.pop_back();
    }
    return true;
}

// Judges by position in the list, not by what actually ran: lines of an if-active block that was
// passed by count too.
bool ScriptRunner::SceneHasStarted(const std::vector<ScriptLine>& lines, int step) {
    for (const ScriptLine& l : lines) {
        if (l.step >= step) break;
        if (!LeavesSceneUnstarted(l.command)) return true;
    }
    return false;
}

std::string ScriptRunner::FailureMessage(const ScriptLine& line, const std::string& reason,
                                         const std::string& state) {
    std::string words = line.command;
    for (const std::string& a : line.args) words += " " + a;
    if (!line.text.empty()) words += " \"" + line.text + "\"";
    std::string where = std::to_string(line.number);
    if (line.pass > 0) where += ", pass " + std::to_string(line.pass);
    std::string message = "script line " + where + " (" + words + "): " + reason + "\n";
    std::istringstream in(state);
    for (std::string s; std::getline(in, s);) message += "  " + s + "\n";
    return message;
}

namespace {

bool RunLine(const std::vector<ScriptLine>& lines, const ScriptLine& l, ScriptHost& host,
             std::string& error) {
    const auto& a = l.args;
    const std::string& c = l.command;
    auto f = [&](size_t i) { return float(Number(a[i])); };
    auto n = [&](size_t i) { return int(Number(a[i])); };
    if (IsFixture(c) && ScriptRunner::SceneHasStarted(lines, l.step))
        return error = "'" + c +
                       "' is only allowed before the scene starts (before the first frames, seconds, "
                       "restart or any command that acts on the scene)",
               false;
    if (c == "frames") return host.RunFrames(n(0), error);
    if (c == "seconds") return host.RunSeconds(f(0), error);
    if (c == "joystick") return host.Joystick(f(0), f(1), error);
    if (c == "touch") return host.Touch(a[0], n(1), f(2), f(3), error);
    if (c == "key") return host.Key(a[0], a[1], error);
    if (c == "click") return host.Click(a[0], error);
    if (c == "click-text") return host.ClickText(l.text, error);
    if (c == "press" || c == "release") return host.Press(a[0], c == "press", error);
    if (c == "slide") return host.Slide(a[0], f(1), error);
    if (c == "drag") return host.Drag(a[0], a[1], error);
    // The form with three numbers has to be tested first, because the next line takes any
    // `lookat`.
    if (c == "lookat" && a.size() == 3) return host.LookAtPoint(f(0), f(1), f(2), error);
    if (c == "lookat") return host.LookAt(a[0], error);
    if (c == "teleport" && a.size() == 1) return host.TeleportToPlace(a[0], error);
    if (c == "approach") return host.Approach(a[0], a.size() > 1 ? f(1) : 1.5f, error);
    // The last flag is true when YAW was left out, which sets that case apart from a YAW given as
    // 0.
    if (c == "teleport") return host.TeleportTo(f(0), f(1), a.size() > 2 ? f(2) : 0, a.size() <= 2, error);
    if (c == "walkto") return host.WalkTo(a[0], a.size() > 1 ? f(1) : 120, error);
    if (c == "driveto") return host.DriveTo(a[0], a.size() > 1 ? f(1) : 30, error);
    if (c == "expect-text" || c == "expect-no-text")
        return host.ExpectText(l.text, c == "expect-text", error);
    if (c == "expect-text-prefix") return host.ExpectTextPrefix(l.text, error);
    if (c == "expect-text-suffix") return host.ExpectTextSuffix(l.text, error);
    // `a` holds nothing but the optional time here; without it the wait gets 10.
    if (c == "wait-text" || c == "wait-no-text")
        return host.WaitText(l.text, c == "wait-text", a.empty() ? 10 : f(0), error);
    if (c == "expect-pref") return host.ExpectPref(a[0], l.text, error);
    if (c == "expect-pref-match") return host.ExpectPrefMatch(a[0], l.text, error);
    if (c == "remember-pref") return host.RememberPref(a[0], a[1], error);
    if (c == "expect-near") return host.ExpectNear(a[0], f(1), f(2), f(3), f(4), error);
    if (c == "expect-file") return host.ExpectFile(a[0], l.text, error);
    if (c == "expect-active") return host.ExpectActive(a[0], a[1] == "yes", error);
    if (c == "expect-moving") return host.ExpectMoving(a[0], a[1] == "yes", error);
    if (c == "expect-children") return host.ExpectChildren(a[0], n(1), n(2), error);
    if (c == "expect-light") return host.ExpectLight(a[0], f(1), f(2), error);
    if (c == "expect-playing") return host.ExpectPlaying(a[0], a[1], error);
    if (c == "log-expect") return host.LogExpect(l.text, error);
    if (c == "pref") return host.Pref(a[0], a[1], l.text, error);
    if (c == "file") return host.File(a[0], l.text, error);
    if (c == "scene") return host.Scene(a[0], error);
    if (c == "dev") return host.Dev(error);
    if (c == "advert") return host.Advert(a[0], error);
    // Stays a double instead of going through `f`, as a float would round a large shift: 16777217
    // would become 16777216.
    if (c == "clock") return host.MoveClock(Number(a[0]), error);
    if (c == "dump") return host.Dump(a[0], error);
    if (c == "screenshot") return host.Screenshot(a[0], error);
    if (c == "context-reset") return host.ResetContext(error);
    // Hands over the step after this one, in the same 1-based count that Run takes as `firstStep`,
    // so that play can resume behind the restart.
    if (c == "restart") return host.Restart(l.step + 1, error);
    if (c == "ledger-dump") return host.LedgerDump(a[0], error);
    if (c == "expect-ledger-balanced") return host.ExpectLedgerBalanced(error);
    if (c == "monkey") return host.Monkey(f(0), unsigned(n(1)), error);
    return error = "no runner for '" + c + "'", false;
}

}  // namespace

// Returns 0 when the list is played through and 1 at the first failure. A `firstStep` below 1 is
// taken as 1, and one beyond the end plays nothing and succeeds.
int ScriptRunner::Run(const std::vector<ScriptLine>& lines, ScriptHost& host, int firstStep) {
    for (size_t i = size_t(std::max(firstStep, 1) - 1); i < lines.size(); ++i) {
        const ScriptLine& l = lines[i];
        std::string error;
        if (l.command == "end") continue;
        // The check failing is no failure: the block is passed by.
        if (l.command == "if-active") {
            // Step skipTo has index skipTo - 1, and the loop adds one more, hence the 2. With
            // skipTo 8, i becomes 6, the block's `end`, and play goes on at index 7.
            if (!host.ExpectActive(l.args[0], l.args[1] == "yes", error)) i = size_t(l.skipTo - 2);
            continue;
        }
        if (RunLine(lines, l, host, error)) continue;
        // The host is asked for its state only now, right after the failing call, before anything
        // else has run.
        std::fputs(FailureMessage(l, error, host.StateSummary()).c_str(), stderr);
        return 1;
    }
    return 0;
}

}  // namespace kh
