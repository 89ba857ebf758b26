#pragma once
// Plays a plain-text scenario exactly as a player would: one command a line, `#`
// starts a comment. The runner only parses and sequences; the host (the game
// application) performs each command through the real frame loop and input path.
//
//   frames N                  run N frames
//   seconds S                 run frames for S seconds of game time
//   joystick X Y              hold the on-screen joystick at (X, Y), each in [-1, 1]
//   touch down|move|up ID X Y a finger at pixel (X, Y), origin bottom left
//   key down|up NAME          a desktop key (W, A, S, D, E, Space, Tab, I, M, Escape)
//   click NAME                press and release the visible button NAME (a path allowed)
//   press NAME / release NAME pointer down / up on the button
//   lookat NAME               turn the player to face the centre of object NAME
//   expect-text TEXT          some visible label shows exactly TEXT
//   expect-no-text TEXT       no visible label shows TEXT
//   expect-pref KEY VALUE     the stored value of KEY reads VALUE (absent: "<none>")
//   expect-near NAME X Y Z T  object NAME stands within T of (X, Y, Z)
//   expect-file NAME TEXT     file NAME in the data directory holds exactly TEXT
//   pref KEY int|float|string VALUE   a stored value written before the scene starts
//   dump FILE                 JSON: prefs, backpackFile, visibleTexts, activeButtons
//   screenshot FILE           a PNG of the current frame (when rendering)
//   restart                   quit and start the game again in the same data directory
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
    virtual bool Press(const std::string& name, bool down, std::string& error) = 0;
    virtual bool LookAt(const std::string& name, std::string& error) = 0;
    virtual bool ExpectText(const std::string& text, bool present, std::string& error) = 0;
    virtual bool ExpectPref(const std::string& key, const std::string& value, std::string& error) = 0;
    virtual bool ExpectNear(const std::string& name, float x, float y, float z, float tolerance, std::string& error) = 0;
    virtual bool ExpectFile(const std::string& name, const std::string& text, std::string& error) = 0;
    virtual bool Pref(const std::string& key, const std::string& type, const std::string& value, std::string& error) = 0;
    virtual bool Dump(const std::string& file, std::string& error) = 0;
    virtual bool Screenshot(const std::string& file, std::string& error) = 0;
    // Does not return on success: the game starts again and goes on at `nextLine`.
    virtual bool Restart(int nextLine, std::string& error) = 0;
};

struct ScriptLine {
    int number = 0;  // 1-based line in the file
    std::string command;
    std::vector<std::string> args;
    std::string rest;  // the text after the command, for TEXT arguments
};

class ScriptRunner {
public:
    // Splits the text into commands; false with `error` ("line N: ...") on a bad line.
    static bool Parse(const std::string& text, std::vector<ScriptLine>& out, std::string& error);
    // Runs the commands from line `firstLine` on. Returns 0 on success, 1 after printing
    // the failing line number and the reason to stderr.
    static int Run(const std::vector<ScriptLine>& lines, ScriptHost& host, int firstLine = 1);
    // True when some `frames`/`seconds`/`restart` comes before `line`: a `pref` there is too late.
    static bool SceneHasStarted(const std::vector<ScriptLine>& lines, int line);
};

}  // namespace kh
