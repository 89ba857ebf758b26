/*
 * Runs the program from start to exit in one of four ways: script, screenshot, headless or
 * windowed. Run applies the flags, locks the data directory, opens the storage and picks the way;
 * each way then builds a world, loads a scene, steps frames and ends in Shutdown. The other public
 * methods are mostly script commands for the ScriptRunner, which report failure as false with a
 * text in error. Many start the scene on first use through EnsureStarted. context_ is null when
 * nothing is rendered, so code that draws checks it first.
 */
#include "platform/app/Application.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>

#include "platform/app/EngineSetup.h"
#include "platform/app/ScriptMonkey.h"
#include "platform/app/ScriptWorld.h"
#include "platform/app/SdlInput.h"
#include "platform/base/Log.h"
#include "platform/core/Ledger.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/storage/DataDirectoryLock.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TextAssets.h"
#include "platform/ui/UiSystem.h"
#include "platform/util/Clock.h"
#include "platform/util/DevMode.h"
#include "platform/util/Format.h"
#include "platform/util/PlaceGraph.h"
#include "platform/util/Random.h"

namespace kh {
namespace {

// A fixed step makes game time depend on the frame count alone and not on the speed of the
// machine: 60 steps are one second.
constexpr float kHeadlessDelta = 1.0f / 60.0f;

// A signal handler may do very little, so it just stores the number here; the frame loops poll it
// through QuitSignalled. Volatile sig_atomic_t is the type the language allows a handler to write.
volatile std::sig_atomic_t quitSignal = 0;

void OnQuitSignal(int signal) { quitSignal = signal; }

// SIGTERM (the system shutting down, a task manager) and SIGINT (Ctrl+C) end the game
// the way closing the window does: the frame finishes, the quit hooks run and the store
// is flushed. Only a kill -9 is abrupt, and the end-of-frame flush bounds its loss to
// the frame in flight.
void InstallQuitSignals() {
    // The braces zero sa_flags as well, so SA_RESTART is off and a blocking system call can return
    // early when a signal comes.
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

// A stored value as scripts write it. Floats keep six significant digits, so that a
// script can name a position without the last bits of physics noise.
std::string PrefText(std::string_view key) {
    switch (PreferenceStore::TypeOf(key)) {
        case PreferenceType::Int: return Format("{0}", PreferenceStore::GetInt(key));
        case PreferenceType::Float: {
            std::ostringstream s;
            // The stream's default precision does the rounding: 12.345678 reads as 12.3457 and 2.0
            // as 2. Expected values in scripts have to be written in that form.
            s << PreferenceStore::GetFloat(key);
            return s.str();
        }
        case PreferenceType::String: return PreferenceStore::GetString(key);
        case PreferenceType::None: break;
    }
    // A key that is not stored gives this text, so a script can expect a preference to be absent.
    return "<none>";
}

// A scene by name or build index; -1 when there is none.
int SceneIndex(const std::string& name) {
    // The name is tried before the number, so a scene whose name is made of digits is still found
    // by its name.
    int index = SceneRegistry::IndexOf(name);
    if (index >= 0) return index;
    char* end = nullptr;
    long n = std::strtol(name.c_str(), &end, 10);
    // The whole text must be a number of a registered scene: "2" can pass, while "2b" stops strtol
    // early and gives -1.
    return !name.empty() && end && *end == '\0' && SceneRegistry::NameOf(int(n)) ? int(n) : -1;
}

}  // namespace

Application::Application(AppConfig config, std::vector<std::string> argv)
    : config_(std::move(config)), argv_(std::move(argv)) {}

Application::~Application() {
    // Usually Run has shut down already; this call covers the early returns that did not. The lock
    // goes last, after the store is closed, so that another process cannot take the directory
    // while this one still writes to it.
    Shutdown();
    DataDirectoryLock::Release();
}

bool Application::QuitSignalled() { return quitSignal != 0; }

bool Application::MakeDataDirectory() const {
    // Without --data-dir there is nothing to create here, and Files keeps its own choice of
    // directory.
    if (cl_.dataDir.empty()) return true;
    // A folder that cannot be made would fail every save after it: say so once, here.
    std::error_code ec;
    std::filesystem::create_directories(cl_.dataDir, ec);
    // The result of create_directories is not used because it is also false when the folder
    // already exists. What counts is that a directory is there now.
    if (std::filesystem::is_directory(cl_.dataDir, ec)) return true;
    std::fprintf(stderr, "khutor: cannot create the data directory %s%s%s\n", cl_.dataDir.c_str(), ec ? ": " : "",
                 ec ? ec.message().c_str() : "");
    return false;
}

bool Application::OpenStorage() {
    // The order matters: the directory is set before anything asks Files for a path, and the lock
    // is held before the log and the preferences are opened, so a second copy of the game leaves
    // the files of the running one alone.
    if (!cl_.dataDir.empty()) Files::SetDataDirectory(cl_.dataDir);
    if (!cl_.assetsDir.empty()) TextAssets::SetOverrideDirectory(cl_.assetsDir);
    std::string error;
    if (!DataDirectoryLock::Acquire(Files::DataDirectory(), error)) {
        std::fprintf(stderr, "khutor: %s; close it first or pick another folder with --data-dir.\n", error.c_str());
        return false;
    }
    Log::SetFile(Files::PathInData("khutor.log"));
    PreferenceStore::Open(Files::PathInData("prefs.db"));  // says itself when it runs in memory only
    return true;
}

bool Application::CreateWorld() {
    // context_ has to be made before this, or deliberately left null, because the engine systems
    // are set up with its pointer.
    world_ = std::make_unique<World>();
    EngineSetup setup;
    setup.context = context_.get();
    setup.headless = !context_ || context_->IsOffscreen();  // offscreen pictures stay silent
    setup.adsFill = cl_.adsFill;
    setup.adsFail = cl_.adsFail;
    setup.showFps = cl_.showFps;
    AddEngineSystems(*world_, setup);
    if (auto* input = world_->GetSystem<InputSystem>()) {
        // Without a context there is no window to measure, so pointer positions then refer to a
        // fixed screen of 1920 by 1080.
        if (context_) input->SetScreenSize(context_->Width(), context_->Height());
        else input->SetScreenSize(1920, 1080);
    }
    return true;
}

bool Application::StartScene(std::string& error) {
    // A scene from the command line or from the script's scene command wins over the configured
    // default.
    std::string name = cl_.scene.empty() ? config_.defaultScene : cl_.scene;
    int index = SceneIndex(name);
    if (index < 0) {
        error = "no scene named '" + name + "'";
        return false;
    }
    world_->LoadSceneImmediately(index);
    // Set only on success, so after a wrong scene name EnsureStarted tries again instead of
    // running on an empty world.
    started_ = true;
    return true;
}

// Used by the runs without a script, which need their scene at once. On failure nothing is torn
// down here; the callers return and the destructor cleans up.
bool Application::Boot() {
    CreateWorld();
    std::string error;
    if (StartScene(error)) return true;
    std::fprintf(stderr, "khutor: %s\n", error.c_str());
    return false;
}

// Script runs load the scene at the first command that needs it. Commands such as Pref, File,
// Scene and MoveClock do not call this, so a script can prepare its state before the scene reads
// it.
bool Application::EnsureStarted(std::string& error) { return started_ || StartScene(error); }

void Application::Step(float seconds) {
    world_->Frame(seconds);
    if (context_) context_->SwapBuffers();
}

void Application::Shutdown() {
    // The teardown order follows who uses whom. ScriptWorld refers to the world, so it goes first.
    // The world quits before the store is saved, so that what its quit hooks write is kept. The
    // context goes last because the world's systems were given its pointer.
    scriptWorld_.reset();
    if (world_) {
        world_->Quit();
        world_.reset();
    }
    PreferenceStore::Save();
    PreferenceStore::Close();
    context_.reset();
}

int Application::Run(const CommandLine& commandLine) {
    cl_ = commandLine;
    // Help and version answer before any directory is made or locked, so they also work while
    // another copy is running.
    if (cl_.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (cl_.version) {
        std::printf("khutor %s\n", config_.version.c_str());
        return 0;
    }
    // Seed, developer mode and clock offset are set before a world exists, so that the first scene
    // load already sees them.
    if (cl_.seed) Random::Seed(*cl_.seed);
    DevMode::SetOn(cl_.dev);
    Clock::SetOffsetSeconds(cl_.clockOffset);
    if (!MakeDataDirectory()) return 2;
    if (!OpenStorage()) return kExitDataDirectoryBusy;
    InstallQuitSignals();
    // The script is tested first, so --script together with --screenshot is a script run that ends
    // with a picture and not a plain screenshot run.
    if (!cl_.script.empty()) return RunScript();
    if (!cl_.screenshot.empty()) return RunScreenshot();
    if (cl_.headless) return RunHeadless();
    return RunWindowed();
}

// With the display unreachable the window library falls back to a driver that shows
// nothing: a game nobody can see that never ends is worse than none.
bool Application::VideoDriverShowsWindows() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // The driver's name is compared before the subsystem is shut down, since no driver is current
    // after that.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool shows = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    // Balances the init above. This was just a probe, and the window is opened separately
    // afterwards.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shows;
}

int Application::NoDisplay() {
    std::fprintf(stderr,
                 "khutor: there is no display to open a window on.\n"
                 "Run headless with `khutor --headless [--frames N] [--script FILE]`, or render a picture\n"
                 "offscreen with `khutor --screenshot out.png`.\n");
    return 2;
}

int Application::RunHeadless() {
    if (!Boot()) return 2;
    // By default 600 frames of 1/60 s, which is ten seconds of game time. A quit request or a
    // signal ends the loop early and still gives exit code 0.
    int frames = cl_.frames.value_or(600);
    for (int i = 0; i < frames && !world_->QuitRequested() && !QuitSignalled(); ++i) Step(kHeadlessDelta);
    Shutdown();
    return 0;
}

int Application::RunScreenshot() {
    // The context comes before Boot because CreateWorld hands it to the engine systems.
    context_ = RenderContext::CreateOffscreen(cl_.windowWidth, cl_.windowHeight);
    if (!context_) {
        std::fprintf(stderr, "khutor: no offscreen rendering device could be created (EGL)\n");
        return 2;
    }
    if (!Boot()) return 2;
    std::string error;
    if (!RendererReady(error)) {
        std::fprintf(stderr, "khutor: %s\n", error.c_str());
        Shutdown();
        return 2;
    }
    int frames = cl_.frames.value_or(10);
    // Frame is called directly and not through Step, so the buffers are not swapped before the
    // picture is saved.
    for (int i = 0; i < frames; ++i) world_->Frame(kHeadlessDelta);
    bool ok = Screenshot(cl_.screenshot, error);
    if (!ok) std::fprintf(stderr, "khutor: %s\n", error.c_str());
    Shutdown();
    // A picture that could not be taken gives 1, while a failure to start gives 2.
    return ok ? 0 : 1;
}

int Application::RunWindowed() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display. This cheap test runs before SDL is
    // asked which driver it would choose.
    if ((!display || !*display) && (!wayland || !*wayland)) return NoDisplay();
    if (!VideoDriverShowsWindows()) return NoDisplay();
    context_ = RenderContext::CreateWindow("Хутор", cl_.windowWidth, cl_.windowHeight, cl_.fullscreen);
    if (!context_) {
        std::fprintf(stderr, "khutor: the window could not be opened (see khutor.log)\n");
        return 2;
    }
    if (!Boot()) return 2;
    auto pump = std::make_unique<SdlInput>(*context_, *world_);
    // Read after Boot, so the time spent loading the scene does not end up in the first frame's
    // delta.
    auto last = std::chrono::steady_clock::now();
    int frames = 0;
    while (!world_->QuitRequested() && !QuitSignalled()) {
        // False from the pump ends the game; the world is told to quit here and Shutdown below
        // does the rest.
        if (!pump->Pump()) {
            world_->Quit();
            break;
        }
        if (pump->TakeContextLost()) {
            std::string error;
            // RemakeContext destroys the context the pump was built on, so a new pump has to be
            // made for the new one before the next Pump call.
            if (!RemakeContext(error)) {
                std::fprintf(stderr, "khutor: %s\n", error.c_str());
                Shutdown();
                return 2;
            }
            pump = std::make_unique<SdlInput>(*context_, *world_);
        }
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        // Updated before the pause check, so time spent paused is not handed to the game: after a
        // long pause the first delta is about the 50 ms of the last delay and not the whole pause.
        last = now;
        if (world_->Paused()) {
            SDL_Delay(50);
            continue;
        }
        Step(dt);
        // Frames are counted only when a limit was given, and paused rounds do not reach this
        // line.
        if (cl_.frames && ++frames >= *cl_.frames) break;
    }
    Shutdown();
    return 0;
}

// ---------------------------------------------------------------- scripts

int Application::RunScript() {
    // The capture begins before anything else is done, so LogExpect can find lines logged while
    // the world is built and the scene loads.
    scriptLog_ = std::make_unique<LogCapture>();
    if (cl_.clockOffset != 0) Log::Info(Format("The wall clock runs {0} s ahead for this run.", cl_.clockOffset));
    std::string text;
    if (!Files::ReadAllText(cl_.script, text)) {
        std::fprintf(stderr, "khutor: cannot read script %s\n", cl_.script.c_str());
        return 2;
    }
    std::vector<ScriptLine> lines;
    std::string error;
    // The whole script is parsed before the world is made, so a mistake in its last line stops the
    // run before its first line has changed anything.
    if (!ScriptRunner::Parse(text, lines, error)) {
        std::fprintf(stderr, "khutor: %s: %s\n", cl_.script.c_str(), error.c_str());
        return 1;
    }
    // With --screenshot the script plays on an offscreen context and the last frame is
    // saved at the end (and `screenshot FILE` works on the way).
    if (!cl_.screenshot.empty()) {
        context_ = RenderContext::CreateOffscreen(cl_.windowWidth, cl_.windowHeight);
        if (!context_) {
            std::fprintf(stderr, "khutor: no offscreen rendering device could be created (EGL)\n");
            return 2;
        }
    }
    CreateWorld();
    if (context_ && !RendererReady(error)) {
        std::fprintf(stderr, "khutor: %s\n", error.c_str());
        Shutdown();
        return 2;
    }
    // Only the pictures are looked at: the frames between them pass as fast as headless
    // ones, and each picture draws the moment it is taken.
    if (auto* renderer = world_->GetSystem<Renderer>()) renderer->drawing = false;
    // scriptStep tells where to go on: Restart passes it to the new process, which reads the same
    // script again and continues from that step.
    int rc = ScriptRunner::Run(lines, *this, cl_.scriptStep);
    // A script that never needed the scene still has to be able to load it, so a scene that cannot
    // start fails the run.
    if (rc == 0 && !EnsureStarted(error)) {
        std::fprintf(stderr, "khutor: %s\n", error.c_str());
        rc = 1;
    }
    // The closing picture is taken only if all steps passed. A failure here turns the exit code to
    // 1 even though the script itself succeeded.
    if (rc == 0 && context_ && !Screenshot(cl_.screenshot, error)) {
        std::fprintf(stderr, "khutor: %s\n", error.c_str());
        rc = 1;
    }
    Shutdown();
    return rc;
}

bool Application::RunFrames(int count, std::string& error) {
    if (!EnsureStarted(error)) return false;
    for (int i = 0; i < count && !QuitSignalled(); ++i) Step(kHeadlessDelta);
    // The comma expression stores the message and yields false; the same form is used for errors
    // in the commands below. A signal makes the command fail, so the script does not carry on
    // after it.
    return !QuitSignalled() || (error = "stopped by a signal", false);
}

bool Application::RunSeconds(float seconds, std::string& error) {
    if (!EnsureStarted(error)) return false;
    // The end is measured on the world's clock. Sixty steps of 1/60 s may add up to slightly less
    // than one second, and the margin of 1e-6 in the loop keeps such rounding from adding a 61st
    // frame.
    double end = world_->TimeSinceStart() + seconds;
    while (world_->TimeSinceStart() + 1e-6 < end && !QuitSignalled()) Step(kHeadlessDelta);
    return !QuitSignalled() || (error = "stopped by a signal", false);
}

bool Application::Joystick(float x, float y, std::string& error) {
    if (!EnsureStarted(error)) return false;
    // Only passes the stick position on and steps no frame; the game reacts during the frames that
    // later commands run.
    return world_->GetSystem<UiSystem>()->HoldJoystick({x, y}, error);
}

bool Application::Touch(const std::string& phase, int id, float x, float y, std::string& error) {
    if (!EnsureStarted(error)) return false;
    // The id tells fingers apart, so a script can hold one down while it moves another. No frame
    // is stepped here: a down and an up on successive lines both arrive before the next frame
    // unless a command that runs frames stands between them.
    auto* input = world_->GetSystem<InputSystem>();
    if (phase == "down") input->PointerDown(id, {x, y});
    else if (phase == "move") input->PointerMove(id, {x, y});
    else if (phase == "up") input->PointerUp(id, {x, y});
    else return error = "touch phase must be down, move or up", false;
    return true;
}

bool Application::Key(const std::string& phase, const std::string& name, std::string& error) {
    if (!EnsureStarted(error)) return false;
    // The name is resolved before the phase is looked at, so when both are wrong the error is
    // about the key.
    auto key = KeyFromName(name);
    if (!key) return error = "unknown key '" + name + "'", false;
    auto* input = world_->GetSystem<InputSystem>();
    if (phase == "down") input->KeyDown(*key);
    else if (phase == "up") input->KeyUp(*key);
    else return error = "key phase must be down or up", false;
    return true;
}

bool Application::Click(const std::string& name, std::string& error) {
    if (!EnsureStarted(error)) return false;
    // When the UI refuses the click, the method returns before any frame is stepped and game time
    // does not move.
    if (!world_->GetSystem<UiSystem>()->Click(name, error)) return false;
    // Down in the next frame, the click in the one after, as a finger's tap.
    Step(kHeadlessDelta);
    Step(kHeadlessDelta);
    return true;
}

bool Application::Press(const std::string& name, bool down, std::string& error) {
    if (!EnsureStarted(error)) return false;
    if (!world_->GetSystem<UiSystem>()->Press(name, down, error)) return false;
    // One frame runs so that the game sees this change before the next one. A hold is therefore a
    // press down, some frames, then a press up.
    Step(kHeadlessDelta);
    return true;
}

bool Application::LookAt(const std::string& name, std::string& error) {
    ScriptWorld* w = Scripted(error);
    // The pointer is null only when the scene could not start; error is then already filled in,
    // and the && skips the call.
    return w && w->LookAt(name, error);
}

bool Application::LookAtPoint(float x, float y, float z, std::string& error) {
    ScriptWorld* w = Scripted(error);
    return w && w->LookAtPoint({x, y, z}, error);
}

bool Application::ExpectText(const std::string& text, bool present, std::string& error) {
    if (!EnsureStarted(error)) return false;
    std::vector<std::string> texts;
    world_->GetSystem<UiSystem>()->VisibleTexts(texts);
    // The whole label must be equal, not just contain the text, and the labels are looked at as
    // they are now, without waiting. With present false the same search has to find nothing.
    bool found = std::find(texts.begin(), texts.end(), text) != texts.end();
    if (found == present) return true;
    error = present ? "no visible label shows \"" + text + "\"" : "a visible label shows \"" + text + "\"";
    return false;
}

bool Application::ExpectPref(const std::string& key, const std::string& value, std::string& error) {
    // Values are compared as text in the form PrefText gives, and the type is not checked: an int
    // 5 and a string "5" both match 5.
    std::string actual = PrefText(key);
    if (actual == value) return true;
    error = key + " is " + actual + ", expected " + value;
    return false;
}

namespace {
// Remembered values live in the data directory, so that they outlast a restart.
std::string RememberedPath(const std::string& name) {
    return Files::PathInData("script-remembered-" + name);
}
}  // namespace

bool Application::RememberPref(const std::string& key, const std::string& name, std::string& error) {
    if (Files::WriteAllTextAtomic(RememberedPath(name), PrefText(key))) return true;
    return error = "cannot write " + RememberedPath(name), false;
}

bool Application::ExpectPrefMatch(const std::string& key, const std::string& pattern, std::string& error) {
    // First every {=name} in the pattern is replaced by the remembered value, then the result is
    // used as a regular expression. With 1.5 remembered as pos, the pattern {=pos};.* becomes
    // 1\.5;.* and matches "1.5;abc".
    std::string expanded;
    for (size_t at = 0; at < pattern.size();) {
        size_t open = pattern.find("{=", at),
               close = open == std::string::npos ? open : pattern.find('}', open);
        // No complete marker is left, either because there is no {= or because its closing brace
        // is missing; the rest is copied as ordinary pattern text.
        if (close == std::string::npos) {
            expanded += pattern.substr(at);
            break;
        }
        expanded += pattern.substr(at, open - at);
        // The 2 skips the opening {= itself. In a{=b}c the marker opens at 1 and closes at 4, so
        // the name is the one character at 3, and the search goes on at 5.
        const std::string name = pattern.substr(open + 2, close - open - 2);
        std::string remembered;
        if (!Files::ReadAllText(RememberedPath(name), remembered))
            return error = "nothing is remembered as '" + name + "'", false;
        for (char ch : remembered) {
            // Characters with a meaning in a regular expression are escaped, so that a remembered
            // dot matches a dot and not just any character.
            if (std::strchr("\\^$.|?*+()[]{}", ch)) expanded += '\\';
            expanded += ch;
        }
        at = close + 1;
    }
    std::regex re;
    // The pattern comes from the script, so a malformed one is reported as a failed step and the
    // exception does not leave this method.
    try {
        re.assign(expanded, std::regex::ECMAScript);
    } catch (const std::regex_error&) {
        return error = "'" + pattern + "' is not a pattern", false;
    }
    std::string actual = PrefText(key);
    // regex_match has to cover the whole value; a pattern for a part of it needs .* on the open
    // sides.
    if (std::regex_match(actual, re)) return true;
    return error = key + " is " + actual + ", which does not match " + expanded, false;
}

bool Application::ExpectNear(const std::string& name, float x, float y, float z, float tolerance, std::string& error) {
    if (!EnsureStarted(error)) return false;
    bool ambiguous = false;
    Object* o = world_->FindByPath(name, &ambiguous);
    if (!o) return error = "no object named '" + name + "'", false;
    // With several objects of that name the check could measure the wrong one, so it fails and the
    // script has to give a more exact path.
    if (ambiguous) return error = "several objects are named '" + name + "'", false;
    Vec3 p = o->Position();
    // This is the straight-line distance in all three axes, height included, and a distance equal
    // to the tolerance passes.
    if (Distance(p, {x, y, z}) <= tolerance) return true;
    error = Format("{0} stands at ({1}, {2}, {3})", name, p.x, p.y, p.z);
    return false;
}

bool Application::ExpectFile(const std::string& name, const std::string& text, std::string& error) {
    std::string actual;
    if (!Files::ReadAllText(Files::PathInData(name), actual)) return error = name + " does not exist", false;
    // The whole content is compared, so a final newline in the file counts as a difference.
    if (actual == text) return true;
    error = name + " holds " + actual;
    return false;
}

bool Application::Pref(const std::string& key, const std::string& type, const std::string& value, std::string& error) {
    char* end = nullptr;
    if (type == "int") {
        long v = std::strtol(value.c_str(), &end, 10);
        // strtol stops at the first character it cannot use; anything left over, as in 12x,
        // rejects the value before the store is touched.
        if (!end || *end) return error = "not a whole number: " + value, false;
        PreferenceStore::SetInt(key, int32_t(v));
    } else if (type == "float") {
        float v = std::strtof(value.c_str(), &end);
        if (!end || *end) return error = "not a number: " + value, false;
        PreferenceStore::SetFloat(key, v);
    } else if (type == "string") {
        PreferenceStore::SetString(key, value);
    } else {
        return error = "type must be int, float or string", false;
    }
    // Saved at once and without starting the scene, so a script can set up preferences that the
    // first scene load then reads.
    PreferenceStore::Save();
    return true;
}

bool Application::Dump(const std::string& file, std::string& error) {
    if (!EnsureStarted(error)) return false;
    Json out = Json::object();
    Json prefs = Json::object();
    for (const auto& e : PreferenceStore::Keys()) {
        // The type is written next to the value because a JSON number alone would not tell an int
        // preference from a float one.
        Json v = Json::object();
        switch (e.type) {
            case PreferenceType::Int: v["type"] = "int"; v["value"] = e.intValue; break;
            case PreferenceType::Float: v["type"] = "float"; v["value"] = e.floatValue; break;
            default: v["type"] = "string"; v["value"] = e.stringValue; break;
        }
        prefs[e.key] = v;
    }
    out["prefs"] = prefs;
    std::string backpack;
    // null means the file could not be read, which keeps that case apart from a file that is there
    // but empty.
    if (Files::ReadAllText(Files::PathInData("DataInventory.json"), backpack)) out["backpackFile"] = backpack;
    else out["backpackFile"] = nullptr;
    std::vector<std::string> texts, buttons;
    world_->GetSystem<UiSystem>()->VisibleTexts(texts);
    world_->GetSystem<UiSystem>()->VisibleButtonNames(buttons);
    out["visibleTexts"] = texts;
    out["activeButtons"] = buttons;
    // A stored string that is not UTF-8 is written with replacement characters, so the
    // dump stays valid JSON.
    if (!Files::WriteAllTextAtomic(file, out.dump(2, ' ', false, Json::error_handler_t::replace)))
        return error = "cannot write " + file, false;
    return true;
}

bool Application::Screenshot(const std::string& file, std::string& error) {
    if (!EnsureStarted(error)) return false;
    if (!context_) return error = "no rendering in headless runs; use khutor --screenshot", false;
    // Undrawn frames leave the picture to be drawn now; a drawn one is already there.
    if (const auto* renderer = world_->GetSystem<Renderer>(); renderer && !renderer->drawing) DrawNow();
    // Checked after the drawing, so an error left by this very picture fails the command and no
    // file is written.
    if (!RendererReady(error)) return false;
    context_->Finish();
    if (!context_->SavePng(file)) return error = "cannot write " + file, false;
    return true;
}

bool Application::RendererReady(std::string& error) const {
    // Also called by RemakeContext and Screenshot, so it judges whichever context and frame came
    // last. A missing world or renderer counts as not ready.
    const Renderer* renderer = world_ ? world_->GetSystem<Renderer>() : nullptr;
    if (!renderer || !renderer->Ready())
        return error = "the renderer is not ready (its shaders did not build; see khutor.log)", false;
    if (renderer->LastFrameStats().glError)
        return error = "the last frame left a GL error (see khutor.log)", false;
    return true;
}

bool Application::RemakeContext(std::string& error) {
    // Read before the reset, since the old context is gone by the time the new one is chosen.
    bool offscreen = context_->IsOffscreen();
    context_.reset();
    context_ = offscreen ? RenderContext::CreateOffscreen(cl_.windowWidth, cl_.windowHeight)
                         : RenderContext::CreateWindow("Хутор", cl_.windowWidth, cl_.windowHeight, cl_.fullscreen);
    if (!context_) return error = "the GL context could not be made again (see khutor.log)", false;
    // The world is kept and only the renderer is moved to the new context, so the game goes on
    // where it was. If no context could be made, context_ stays null and the method has returned
    // above.
    if (auto* renderer = world_->GetSystem<Renderer>()) renderer->Reattach(*context_);
    return RendererReady(error);
}

bool Application::ResetContext(std::string& error) {
    if (!EnsureStarted(error)) return false;
    if (!context_) return error = "no rendering in headless runs; use khutor --screenshot", false;
    // Takes the same route as a window whose context was lost, so a script can exercise that
    // recovery on an offscreen context.
    if (!RemakeContext(error)) return false;
    // The same frame again, without time passing, so that what follows sees it whole.
    DrawNow();
    return true;
}

void Application::DrawNow() {
    auto* renderer = world_->GetSystem<Renderer>();
    if (!renderer) return;
    // The old value is put back at the end, so a script run returns to frames that are not drawn.
    // Render is called without World::Frame, so no game time passes.
    const bool drawing = renderer->drawing;
    renderer->drawing = true;
    renderer->Render(*world_);
    renderer->drawing = drawing;
}

bool Application::Restart(int nextStep, std::string& error) {
    // A real restart: everything is written and closed, then the process starts
    // itself again with the same flags and goes on at the next step.
    // What the script's lines before the restart set goes with it as flags.
    Shutdown();
    std::vector<std::string> args;
    for (size_t i = 0; i < argv_.size(); ++i) {
        if (argv_[i] == "--script-step" || argv_[i] == "--clock-offset" || argv_[i] == "--scene") {
            // Skips the flag's value too. These flags are added again below with their present
            // values; if the old ones stayed, each restart would make the argument list longer.
            ++i;
            continue;
        }
        if (argv_[i] != "--dev") args.push_back(argv_[i]);
    }
    args.push_back("--script-step");
    args.push_back(std::to_string(nextStep));
    args.push_back("--clock-offset");
    // This is the offset as it stands now, including what MoveClock added, so the clock does not
    // jump back in the new process.
    args.push_back(Format("{0}", Clock::OffsetSeconds()));
    if (!cl_.scene.empty()) args.insert(args.end(), {"--scene", cl_.scene});
    if (DevMode::IsOn()) args.push_back("--dev");
    std::vector<char*> cargs;
    // The pointers refer to the strings in args, so args must not be changed between here and
    // execv.
    for (auto& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    // execv replaces the process without flushing stdio, so output still in the buffers would be
    // lost.
    std::fflush(nullptr);
    // /proc/self/exe is the running program itself, whatever the working directory or argv[0]
    // says. On success execv does not return, so the lines after it run only on failure, when the
    // world is already gone.
    execv("/proc/self/exe", cargs.data());
    error = std::string("restart failed: ") + std::strerror(errno);
    return false;
}

bool Application::LedgerDump(const std::string& file, std::string& error) {
    if (!EnsureStarted(error)) return false;
    // In a build without a ledger the command fails and writes no file, so a script cannot take an
    // empty report for a result.
    if constexpr (!kLedgerOn) return error = "this build keeps no ledger (a release build)", false;
    if (!Files::WriteAllTextAtomic(file, Ledger::Check().json + "\n"))
        return error = "cannot write " + file, false;
    return true;
}

bool Application::ExpectLedgerBalanced(std::string& error) {
    if (!EnsureStarted(error)) return false;
    Ledger::Report report = Ledger::Check();
    if (report.balanced) return true;
    // Both the list of problems and the full report go into the error, so the failure can be
    // studied without a separate dump.
    error = "the ledger does not balance:\n" + report.problems + report.json;
    return false;
}

bool Application::Monkey(float seconds, unsigned seed, std::string& error) {
    if (!EnsureStarted(error)) return false;
    MonkeyView view;
    // The view holds functions and not lists, because what is visible changes with each act; every
    // call asks the UI again.
    view.buttons = [this] {
        std::vector<std::string> names;
        if (auto* ui = world_ ? world_->GetSystem<UiSystem>() : nullptr) ui->VisibleButtonNames(names);
        return names;
    };
    view.texts = [this] {
        std::vector<std::string> texts;
        if (auto* ui = world_ ? world_->GetSystem<UiSystem>() : nullptr) ui->VisibleTexts(texts);
        return texts;
    };
    if (config_.places)
        for (const Place& place : config_.places->Places())
            if (!place.lookTarget.empty()) {
                view.places.push_back(place.name);
                // A shop is recognised by "Seller" in the name of its look target and is then in
                // both lists: as a place to go and as a shop.
                if (place.lookTarget.find("Seller") != std::string::npos) view.shops.push_back(place.name);
            }
    view.screen = {float(cl_.windowWidth), float(cl_.windowHeight)};
    return ScriptMonkey::Play(*this, view, seconds, seed, error);
}

// ---------------------------------------------------------------- scenario commands on the scene

ScriptWorld* Application::Scripted(std::string& error) {
    if (!EnsureStarted(error)) return nullptr;
    // Made at first use and kept for later commands. It holds a reference to the world, which is
    // why Shutdown drops it first, and its callback lets its commands run frames at the same fixed
    // step.
    if (!scriptWorld_) scriptWorld_ = std::make_unique<ScriptWorld>(*world_, config_.places, [this] { Step(kHeadlessDelta); });
    return scriptWorld_.get();
}

bool Application::ClickText(const std::string& caption, std::string& error) {
    // The commands from here to Advert share one path: Scripted starts the scene if needed and
    // ScriptWorld does the work. When the scene cannot start, the error from StartScene is the one
    // reported.
    ScriptWorld* w = Scripted(error);
    return w && w->ClickText(caption, error);
}

bool Application::Slide(const std::string& name, float value, std::string& error) {
    ScriptWorld* w = Scripted(error);
    return w && w->Slide(name, value, error);
}

bool Application::Drag(const std::string& from, const std::string& to, std::string& error) {
    ScriptWorld* w = Scripted(error);
    return w && w->Drag(from, to, error);
}

bool Application::TeleportToPlace(const std::string& place, std::string& error) {
    ScriptWorld* w = Scripted(error);
    return w && w->TeleportToPlace(place, error);
}

bool Application::Approach(const std::string& name, float metres, std::string& error) {
    ScriptWorld* w = Scripted(error);
    return w && w->Approach(name, metres, error);
}

bool Application::TeleportTo(float x, float z, float yaw, bool keepYaw, std::string& error) {
    ScriptWorld* w = Scripted(error);
    return w && w->TeleportTo(x, z, yaw, keepYaw, error);
}

bool Application::WalkTo(const std::string& place, float seconds, std::string& error) {
    ScriptWorld* w = Scripted(error);
    return w && w->WalkTo(place, seconds, error);
}

bool Application::DriveTo(const std::string& place, float kmh, std::string& error) {
    ScriptWorld* w = Scripted(error);
    return w && w->DriveTo(place, kmh, error);
}

bool Application::ExpectTextPrefix(const std::string& prefix, std::string& error) {
    ScriptWorld* w = Scripted(error);
    return w && w->ExpectTextPrefix(prefix, error);
}

bool Application::ExpectTextSuffix(const std::string& suffix, std::string& error) {
    ScriptWorld* w = Scripted(error);
    return w && w->ExpectTextSuffix(suffix, error);
}

bool Application::WaitText(const std::string& text, bool present, float seconds, std::string& error) {
    ScriptWorld* w = Scripted(error);
    return w && w->WaitText(text, present, seconds, error);
}

bool Application::ExpectActive(const std::string& name, bool active, std::string& error) {
    ScriptWorld* w = Scripted(error);
    return w && w->ExpectActive(name, active, error);
}

bool Application::ExpectMoving(const std::string& name, bool moving, std::string& error) {
    ScriptWorld* w = Scripted(error);
    return w && w->ExpectMoving(name, moving, error);
}

bool Application::ExpectChildren(const std::string& name, int min, int max, std::string& error) {
    ScriptWorld* w = Scripted(error);
    return w && w->ExpectChildren(name, min, max, error);
}

bool Application::ExpectLight(const std::string& name, float intensity, float tolerance, std::string& error) {
    ScriptWorld* w = Scripted(error);
    return w && w->ExpectLight(name, intensity, tolerance, error);
}

bool Application::ExpectPlaying(const std::string& name, const std::string& clip, std::string& error) {
    ScriptWorld* w = Scripted(error);
    return w && w->ExpectPlaying(name, clip, error);
}

bool Application::Advert(const std::string& action, std::string& error) {
    ScriptWorld* w = Scripted(error);
    return w && w->Advert(action, error);
}

bool Application::LogExpect(const std::string& text, std::string& error) {
    // Searches everything logged since RunScript began, not just since the previous check. A
    // restart begins a new capture, so lines logged before it are no longer found.
    if (scriptLog_ && scriptLog_->ContainsSubstring(text)) return true;
    return error = "no line of this run's log contains \"" + text + "\"", false;
}

bool Application::File(const std::string& name, const std::string& text, std::string& error) {
    // A plain name: a fixture stays inside the data directory.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return error = "'" + name + "' is not a plain file name", false;
    // Does not start the scene, so a script can put a saved file in place before the first load
    // reads it.
    if (!Files::WriteAllTextAtomic(Files::PathInData(name), text)) return error = "cannot write " + name, false;
    return true;
}

bool Application::Scene(const std::string& name, std::string& error) {
    if (SceneIndex(name) < 0) return error = "no scene named '" + name + "'", false;
    // Only notes the name, which StartScene reads when the scene is first needed. Once a scene has
    // started this loads nothing by itself, but Restart passes the name on as --scene.
    cl_.scene = name;
    return true;
}

bool Application::Dev(std::string&) {
    // Lasts beyond a restart, because Restart adds --dev while the mode is on.
    DevMode::SetOn(true);
    return true;
}

bool Application::MoveClock(double seconds, std::string& error) {
    // The step is relative to the present offset: two moves of 3600 give 7200. From 3600 a move of
    // -5000 would give -1400, which is refused with 1400 in the message and leaves the clock as it
    // was.
    double offset = Clock::OffsetSeconds() + seconds;
    if (offset < 0) return error = Format("the clock would go back to {0} s before the run started", -offset), false;
    Clock::SetOffsetSeconds(offset);
    return true;
}

std::string Application::StateSummary() {
    std::string error;
    // started_ is tested first because Scripted would otherwise load the scene just to describe
    // it. Once the scene has started Scripted does not return null, so the result can be used
    // directly.
    return started_ && world_ ? Scripted(error)->Summary() : std::string("the scene has not started\n");
}

}  // namespace kh
