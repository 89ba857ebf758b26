#pragma once
// Counts every allocation of the process, for benchmarks whose frame or step must make
// none: include it in exactly one source of a benchmark executable and compare
// `allocations` before and after the measured loop. GCC cannot see that the replaced new
// and delete below pair up, hence the pragma.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline std::atomic<long> allocations{0};

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
