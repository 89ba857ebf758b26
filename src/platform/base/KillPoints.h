#pragma once
// Named moments inside a save at which the kill test stops the process dead, as a power
// cut or the system's low-memory killer would: with KHUTOR_KILL_AT="NAME:N" the process
// sends itself SIGKILL the Nth time (from 1) it reaches NAME. Without it Reach() costs a
// branch. The moments:
//   store-commit       the preference store's transaction is written, not yet committed
//   store-committed    it is committed
//   file-before-rename a file's new contents are in its temporary file, not yet renamed
//   backpack-between   the backpack's keys are committed, its file not yet written
namespace kh {

class KillPoints {
public:
    static void Reach(const char* name);
};

}  // namespace kh
