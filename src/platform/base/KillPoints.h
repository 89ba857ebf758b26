#pragma once
// Named moments inside a save at which the kill test stops the process dead, as a power
// cut or the system's low-memory killer would: with KHUTOR_KILL_AT="NAME:N" the process
// sends itself SIGKILL the Nth time (from 1) it reaches NAME. Without it Reach() costs a
// branch. The moments:
//   store-commit       the preference store's transaction is written, not yet committed
//   store-committed    it is committed
//   file-before-rename a file's new contents are in its temporary file, not yet renamed
//   backpack-between   the backpack's keys are committed, its file not yet written
//   furniture-put      a piece is being put down: out of the hand, its placed record not yet committed
//   furniture-taken    a placed piece is being picked up: the backpack file holding it is
//                      written, its placed record not yet forgotten
//   bench-installed    a plank went into the bench: its element shows, the count and the
//                      hand not yet committed
//   garden-planted     a seed went into a bed: the bed's keys are written, the hand not yet
//                      one seed short, nothing committed
//   wheel-fitted       the wheel is on the car: the quest and "WheelSet" are written, the
//                      emptied hand not yet, nothing committed
namespace kh {

class KillPoints {
public:
    static void Reach(const char* name);
    // Called at every moment reached, before any kill, so that a test can stop a forked
    // process at the moment it wants; nullptr removes it.
    static void SetHookForTests(void (*hook)(const char* name));
};

}  // namespace kh
