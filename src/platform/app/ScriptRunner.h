#pragma once
// Plays a plain-text scenario exactly as a player would: one command a line, `#`
// starts a comment. The runner only parses and sequences; the host (the game
// application) performs each command through the real frame loop and input path.
// README.md lists every command with an example.
//
// TEXT arguments take the rest of the line; `\n` is a newline and `\\` a backslash in
// each of them. A TEXT in double quotes ("…", `\"` for a quote inside) may be followed
// by more arguments (`wait-text "23:00 Вс" 160`).
//
// Fixtures (`pref`, `file`, `scene`, `dev`) are only allowed before the scene starts:
// before every command that runs frames or touches the world.
//
// `repeat N` … `end` plays the lines between N times; the parser writes the copies out.
// `if-active NAME yes|no` … `end` plays the lines between only when the object is (is not)
// active at that moment, as `expect-active` sees it: the red marker a player reads before
// choosing the road. Blocks of both kinds nest.
#include <string>
#include <vector>

namespace kh {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Every command returns false and sets `error` when it fails.
    virtual bool RunFrames(int count, std::string& error) = 0;
    virtual bool RunSeconds(float seconds, std::string& error) = 0;
    virtual bool Joystick(float x, float y, std::string& error) = 0;
    virtual bool Touch(const std::string& phase, int id, float x, float y, std::string& error) = 0;
    virtual bool Key(const std::string& phase, const std::string& name, std::string& error) = 0;
    virtual bool Click(const std::string& name, std::string& error) = 0;
    virtual bool ClickText(const std::string& caption, std::string& error) = 0;
    virtual bool Press(const std::string& name, bool down, std::string& error) = 0;
    virtual bool Slide(const std::string& name, float value, std::string& error) = 0;
    virtual bool Drag(const std::string& from, const std::string& to, std::string& error) = 0;
    // An object or a place.
    virtual bool LookAt(const std::string& name, std::string& error) = 0;
    // A point of the world.
    virtual bool LookAtPoint(float x, float y, float z, std::string& error) = 0;
    virtual bool TeleportToPlace(const std::string& place, std::string& error) = 0;
    virtual bool TeleportTo(float x, float z, float yaw, bool keepYaw, std::string& error) = 0;
    // On the ground `metres` from object `name` on the side towards the player, facing it.
    virtual bool Approach(const std::string& name, float metres, std::string& error) {
        (void)name, (void)metres;
        return error = "approach is not available here", false;
    }
    virtual bool WalkTo(const std::string& place, float seconds, std::string& error) = 0;
    // Drives the car the player sits in along the roads at about `kmh` on its pedals.
    virtual bool DriveTo(const std::string& place, float kmh, std::string& error) = 0;
    virtual bool ExpectText(const std::string& text, bool present, std::string& error) = 0;
    virtual bool ExpectTextPrefix(const std::string& prefix, std::string& error) = 0;
    virtual bool ExpectTextSuffix(const std::string& suffix, std::string& error) = 0;
    // Runs frames until a visible label shows (`present`) or no longer shows the text.
    virtual bool WaitText(const std::string& text, bool present, float seconds, std::string& error) = 0;
    virtual bool ExpectPref(const std::string& key, const std::string& value, std::string& error) = 0;
    // The stored value of `key`, as expect-pref reads it, matches `pattern` whole; {=NAME}
    // in the pattern stands for the text remembered as NAME, character for character.
    virtual bool ExpectPrefMatch(const std::string& key, const std::string& pattern, std::string& error) = 0;
    // Remembers the stored value of `key` as NAME, across restarts.
    virtual bool RememberPref(const std::string& key, const std::string& name, std::string& error) = 0;
    virtual bool ExpectNear(const std::string& name, float x, float y, float z, float tolerance,
                            std::string& error) = 0;
    virtual bool ExpectFile(const std::string& name, const std::string& text, std::string& error) = 0;
    virtual bool ExpectActive(const std::string& name, bool active, std::string& error) = 0;
    // Runs one frame: the object moved more than a millimetre in it (or did not).
    virtual bool ExpectMoving(const std::string& name, bool moving, std::string& error) = 0;
    virtual bool ExpectChildren(const std::string& name, int min, int max, std::string& error) = 0;
    virtual bool ExpectLight(const std::string& name, float intensity, float tolerance,
                             std::string& error) = 0;
    virtual bool ExpectPlaying(const std::string& name, const std::string& clip, std::string& error) = 0;
    virtual bool LogExpect(const std::string& text, std::string& error) = 0;
    virtual bool Pref(const std::string& key, const std::string& type, const std::string& value,
                      std::string& error) = 0;
    virtual bool File(const std::string& name, const std::string& text, std::string& error) = 0;
    virtual bool Scene(const std::string& name, std::string& error) = 0;
    virtual bool Dev(std::string& error) = 0;
    // `action` is ready, fail, reward or close.
    virtual bool Advert(const std::string& action, std::string& error) = 0;
    virtual bool MoveClock(double seconds, std::string& error) = 0;
    virtual bool Dump(const std::string& file, std::string& error) = 0;
    virtual bool Screenshot(const std::string& file, std::string& error) = 0;
    // Destroys the GL context and makes a new one, as a phone may after a pause; the
    // current frame is drawn again on it.
    virtual bool ResetContext(std::string& error) = 0;
    // Writes the ledger's report (the starting point, the changes by reason, now and
    // expected) as JSON; fails in a build without the ledger.
    virtual bool LedgerDump(const std::string& file, std::string& error) = 0;
    // Money and held items are what the start and the counted changes make them.
    virtual bool ExpectLedgerBalanced(std::string& error) = 0;
    // Random presses for SECONDS of game time, the same for the same seed: the joystick,
    // looks, keys, the buttons and captions on screen, now and then a teleport.
    virtual bool Monkey(float seconds, unsigned seed, std::string& error) = 0;
    // Does not return on success: the game starts again and goes on at step `nextStep`.
    virtual bool Restart(int nextStep, std::string& error) = 0;
    // A few lines on where things stand (player position, texts, buttons) for a failure.
    virtual std::string StateSummary() = 0;
};

struct ScriptLine {
    int number = 0;  // 1-based line in the file
    int step = 0;    // 1-based place in the played order, with the repeats written out
    int pass = 0;    // the time round its innermost `repeat` this copy is, from 1; 0 outside any
    int skipTo = 0;  // for an `if-active`: the step to go on at when the block is passed by
    std::string command;
    std::vector<std::string> args;  // the words; for a TEXT command the words after a quoted text
    std::string text;               // the TEXT argument, quotes removed and escapes applied
};

class ScriptRunner {
public:
    // Splits the text into commands, with every `repeat` block written out; false with
    // `error` ("line N: ...") on a bad line: an unknown command, a wrong number of
    // arguments, a malformed number or keyword, a `repeat` without its `end` or the other
    // way round.
    static bool Parse(const std::string& text, std::vector<ScriptLine>& out, std::string& error);
    // Runs the commands from step `firstStep` on. Returns 0 on success, 1 after printing
    // the failing line number, the command, the reason and the host's state summary to
    // stderr.
    static int Run(const std::vector<ScriptLine>& lines, ScriptHost& host, int firstStep = 1);
    // The failure report Run prints for `line`.
    static std::string FailureMessage(const ScriptLine& line, const std::string& reason,
                                      const std::string& state);
    // True when a command that starts the scene comes before step `step`: a fixture there is too late.
    static bool SceneHasStarted(const std::vector<ScriptLine>& lines, int step);
    // `\n` becomes a newline and `\\` a backslash; any other backslash stays as it is.
    static std::string Unescape(const std::string& text);
};

}  // namespace kh
