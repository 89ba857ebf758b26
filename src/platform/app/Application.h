#pragma once
// The game application: opens the save store in the data directory, builds the world
// with its engine systems, and runs the frame loop in a window, offscreen for a
// screenshot, or headless (optionally driven by a scenario script).
#include <memory>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/app/ScriptRunner.h"

namespace kh {

class World;
class LogCapture;
class PlaceGraph;
class RenderContext;
class ScriptWorld;

struct AppConfig {
    std::string defaultScene;  // the scene started when --scene is not given
    std::string version;
    const PlaceGraph* places = nullptr;  // named places for `teleport`, `walkto`, `lookat`
};

class Application : public ScriptHost {
public:
    // Run's exit code when another copy of the game holds the data directory.
    static constexpr int kExitDataDirectoryBusy = 3;

    Application(AppConfig config, std::vector<std::string> argv);
    ~Application() override;
    // Returns the process exit code.
    int Run(const CommandLine& commandLine);

    // ScriptHost
    bool RunFrames(int count, std::string& error) override;
    bool RunSeconds(float seconds, std::string& error) override;
    bool Joystick(float x, float y, std::string& error) override;
    bool Touch(const std::string& phase, int id, float x, float y, std::string& error) override;
    bool Key(const std::string& phase, const std::string& name, std::string& error) override;
    bool Click(const std::string& name, std::string& error) override;
    bool ClickText(const std::string& caption, std::string& error) override;
    bool Press(const std::string& name, bool down, std::string& error) override;
    bool Slide(const std::string& name, float value, std::string& error) override;
    bool Drag(const std::string& from, const std::string& to, std::string& error) override;
    bool LookAt(const std::string& name, std::string& error) override;
    bool LookAtPoint(float x, float y, float z, std::string& error) override;
    bool TeleportToPlace(const std::string& place, std::string& error) override;
    bool Approach(const std::string& name, float metres, std::string& error) override;
    bool TeleportTo(float x, float z, float yaw, bool keepYaw, std::string& error) override;
    bool WalkTo(const std::string& place, float seconds, std::string& error) override;
    bool DriveTo(const std::string& place, float kmh, std::string& error) override;
    bool ExpectText(const std::string& text, bool present, std::string& error) override;
    bool ExpectTextPrefix(const std::string& prefix, std::string& error) override;
    bool ExpectTextSuffix(const std::string& suffix, std::string& error) override;
    bool WaitText(const std::string& text, bool present, float seconds, std::string& error) override;
    bool ExpectActive(const std::string& name, bool active, std::string& error) override;
    bool ExpectMoving(const std::string& name, bool moving, std::string& error) override;
    bool ExpectChildren(const std::string& name, int min, int max, std::string& error) override;
    bool ExpectLight(const std::string& name, float intensity, float tolerance, std::string& error) override;
    bool ExpectPlaying(const std::string& name, const std::string& clip, std::string& error) override;
    bool LogExpect(const std::string& text, std::string& error) override;
    bool File(const std::string& name, const std::string& text, std::string& error) override;
    bool Scene(const std::string& name, std::string& error) override;
    bool Dev(std::string& error) override;
    bool Advert(const std::string& action, std::string& error) override;
    bool MoveClock(double seconds, std::string& error) override;
    std::string StateSummary() override;
    bool ExpectPref(const std::string& key, const std::string& value, std::string& error) override;
    bool ExpectPrefMatch(const std::string& key, const std::string& pattern, std::string& error) override;
    bool RememberPref(const std::string& key, const std::string& name, std::string& error) override;
    bool ExpectNear(const std::string& name, float x, float y, float z, float tolerance, std::string& error) override;
    bool ExpectFile(const std::string& name, const std::string& text, std::string& error) override;
    bool Pref(const std::string& key, const std::string& type, const std::string& value, std::string& error) override;
    bool Dump(const std::string& file, std::string& error) override;
    bool Screenshot(const std::string& file, std::string& error) override;
    bool ResetContext(std::string& error) override;
    bool Restart(int nextStep, std::string& error) override;
    bool LedgerDump(const std::string& file, std::string& error) override;
    bool ExpectLedgerBalanced(std::string& error) override;
    bool Monkey(float seconds, unsigned seed, std::string& error) override;

private:
    // False when another copy of the game already uses the data directory.
    // Makes the folder --data-dir names; false (said once) when it cannot be made.
    bool MakeDataDirectory() const;
    bool OpenStorage();
    static bool QuitSignalled();
    bool CreateWorld();
    bool StartScene(std::string& error);
    // Creates the world and starts the first scene; false (reported) when it cannot.
    bool Boot();
    bool EnsureStarted(std::string& error);
    void Step(float seconds);
    int RunWindowed();
    // Says there is no display to show a window on and how to run without one; returns 2.
    static int NoDisplay();
    // False when the video driver that starts is one that shows nothing (offscreen, dummy).
    static bool VideoDriverShowsWindows();
    int RunHeadless();
    int RunScreenshot();
    int RunScript();
    void Shutdown();
    // False (with the reason) when frames cannot be trusted: shaders that did not build,
    // or a GL error the last frame left behind.
    bool RendererReady(std::string& error) const;
    // Draws the current state once, also while frames pass undrawn.
    void DrawNow();
    // Makes the context again (window or offscreen, as before) and moves the renderer onto
    // it; false (with the reason) when no new one can be made.
    bool RemakeContext(std::string& error);
    // The scenario commands that act on the scene; none (with `error`) before it can start.
    ScriptWorld* Scripted(std::string& error);

    AppConfig config_;
    std::vector<std::string> argv_;
    CommandLine cl_;
    std::unique_ptr<RenderContext> context_;
    std::unique_ptr<World> world_;
    bool started_ = false;
    std::unique_ptr<LogCapture> scriptLog_;  // what this process logged, for `log-expect`
    std::unique_ptr<ScriptWorld> scriptWorld_;
};

}  // namespace kh
