#pragma once
// Reading the car jobs' saved values: what a hand-edited or damaged save may hold must
// neither start a job by accident nor let a pay overflow.
#include <string_view>

namespace kh::jobs {

// The most deliveries or bags a job counts before it is paid.
constexpr int kMaxSavedCount = 10000;

// Whether the key is present at all (of whatever type).
bool HasJobState(std::string_view key);
// Running exactly when the key holds the int 1; anything else (another number, another
// type) means not running.
bool ReadJobState(std::string_view key);
// 0 when absent or of another type; negative → 0 and above kMaxSavedCount → that, each
// with a warning.
int ReadJobCount(std::string_view key);

}  // namespace kh::jobs
