// Scenario scripts: parsing never crashes, and a script that parses plays to its end
// against a host that does every command, so no accepted line reaches an argument it
// does not have.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/ScriptRunner.h"

namespace {

// Stands in for the game so that parsed lines can be run without a world. Each command ignores its
// arguments, leaves the error string alone and reports success, so a script is not cut short by a
// failed command and the later lines get run as well. The arguments still have to be fetched and
// converted by the runner before each call, and that is the part under test.
class EveryCommandWorks : public kh::ScriptHost {
public:
    // Returns at once whatever the count, so a script asking for a million frames costs no more
    // than one asking for a single frame.
    bool RunFrames(int, std::string&) override { return true; }
    bool RunSeconds(float, std::string&) override { return true; }
    bool Joystick(float, float, std::string&) override { return true; }
    bool Touch(const std::string&, int, float, float, std::string&) override { return true; }
    bool Key(const std::string&, const std::string&, std::string&) override { return true; }
    bool Click(const std::string&, std::string&) override { return true; }
    bool ClickText(const std::string&, std::string&) override { return true; }
    bool Press(const std::string&, bool, std::string&) override { return true; }
    bool Slide(const std::string&, float, std::string&) override { return true; }
    bool Drag(const std::string&, const std::string&, std::string&) override { return true; }
    bool LookAt(const std::string&, std::string&) override { return true; }
    bool LookAtPoint(float, float, float, std::string&) override { return true; }
    bool TeleportToPlace(const std::string&, std::string&) override { return true; }
    bool TeleportTo(float, float, float, bool, std::string&) override { return true; }
    bool WalkTo(const std::string&, float, std::string&) override { return true; }
    bool DriveTo(const std::string&, float, std::string&) override { return true; }
    bool ExpectMoving(const std::string&, bool, std::string&) override { return true; }
    bool ExpectText(const std::string&, bool, std::string&) override { return true; }
    bool ExpectTextPrefix(const std::string&, std::string&) override { return true; }
    bool ExpectTextSuffix(const std::string&, std::string&) override { return true; }
    // Reports success without waiting, so a long timeout in a script cannot stall the run.
    bool WaitText(const std::string&, bool, float, std::string&) override { return true; }
    bool ExpectPref(const std::string&, const std::string&, std::string&) override { return true; }
    bool ExpectPrefMatch(const std::string&, const std::string&, std::string&) override { return true; }
    // Nothing is stored, and the preference checks above compare nothing, so the order of
    // remembering and checking has no effect here.
    bool RememberPref(const std::string&, const std::string&, std::string&) override { return true; }
    bool ExpectNear(const std::string&, float, float, float, float, std::string&) override { return true; }
    bool ExpectFile(const std::string&, const std::string&, std::string&) override { return true; }
    bool ExpectActive(const std::string&, bool, std::string&) override { return true; }
    bool ExpectChildren(const std::string&, int, int, std::string&) override { return true; }
    bool ExpectLight(const std::string&, float, float, std::string&) override { return true; }
    bool ExpectPlaying(const std::string&, const std::string&, std::string&) override { return true; }
    bool LogExpect(const std::string&, std::string&) override { return true; }
    bool Pref(const std::string&, const std::string&, const std::string&, std::string&) override {
        return true;
    }
    // Touches no disk. The same holds for Dump, Screenshot and LedgerDump below, so names made up
    // by the fuzzer never become files.
    bool File(const std::string&, const std::string&, std::string&) override { return true; }
    bool Scene(const std::string&, std::string&) override { return true; }
    bool Dev(std::string&) override { return true; }
    bool Advert(const std::string&, std::string&) override { return true; }
    // Leaves the process clock as it is, so one input cannot shift time for the next.
    bool MoveClock(double, std::string&) override { return true; }
    bool Dump(const std::string&, std::string&) override { return true; }
    bool Screenshot(const std::string&, std::string&) override { return true; }
    bool ResetContext(std::string&) override { return true; }
    bool Restart(int, std::string&) override { return true; }
    bool LedgerDump(const std::string&, std::string&) override { return true; }
    bool ExpectLedgerBalanced(std::string&) override { return true; }
    bool Monkey(float, unsigned, std::string&) override { return true; }
    // There is no state to describe, so the summary is empty.
    std::string StateSummary() override { return {}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input has no terminating NUL, so the length is passed along; NUL bytes inside it stay
    // part of the text.
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<kh::ScriptLine> lines;
    std::string error;
    // A refused script is a normal outcome as long as it comes with a message; a refusal without
    // one counts as a crash.
    if (!kh::ScriptRunner::Parse(text, lines, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    // Made anew for each input and without fields, so nothing carries over between scripts.
    EveryCommandWorks host;
    // Fixtures after the scene started fail cleanly; nothing else may.
    kh::ScriptRunner::Run(lines, host);
    return 0;
}
