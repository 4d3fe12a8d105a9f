// Counts every heap allocation of the program that includes it (once, in its one source file):
// `allocations` is read before and after what must allocate nothing.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

// The replacements pair malloc with free, which the compiler cannot see through once it inlines
// them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline std::atomic<long> allocations{0};

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
