#pragma once
// The car jobs' counters shared by their zones go back to 0 at every scene load, before
// the job givers read them from the save.
namespace kh {
void RegisterCarJobsSceneResets();
}
