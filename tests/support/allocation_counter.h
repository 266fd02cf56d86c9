// Counts the calls of operator new in the whole test program. It replaces the global operators, so
// exactly one file of a program includes it.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace tovra_test {
inline std::atomic<long> g_allocations{0};
}

// Never inlined: g++ would take the free() for a mismatch with new.
// Weak: the thread sanitizer needs its own operators, and under it nothing is counted.
[[gnu::noinline, gnu::weak]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  tovra_test::g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
[[gnu::noinline, gnu::weak]] void* operator new(std::size_t size) {
  if (void* memory = operator new(size, std::nothrow)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline, gnu::weak]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline, gnu::weak]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
