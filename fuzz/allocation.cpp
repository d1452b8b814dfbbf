// Allocation failure as the toolchain meets it outside the fuzzer.
//
// A made-up script asks for gigabytes as readily as for bytes, and the engine
// answers a failed allocation with error 7 (it catches std::bad_alloc). The
// fuzz runs let large allocations fail (ASAN_OPTIONS max_allocation_size_mb,
// allocator_may_return_null), but AddressSanitizer's own operator new reports
// such a failure as a crash instead of throwing. These operators allocate
// through malloc, which AddressSanitizer still checks, and throw as the
// standard library's do. Every plain form is replaced, so that each pair
// allocates and frees alike; the aligned forms stay the sanitizer's.

#include <cstdlib>
#include <new>

namespace {

void *allocate(std::size_t size) noexcept
{
    return std::malloc(size != 0 ? size : 1);
}

void *allocateOrThrow(std::size_t size)
{
    if (void *memory = allocate(size))
        return memory;
    throw std::bad_alloc();
}

} // namespace

void *operator new(std::size_t size) { return allocateOrThrow(size); }
void *operator new[](std::size_t size) { return allocateOrThrow(size); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept { return allocate(size); }
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept { return allocate(size); }

void operator delete(void *memory) noexcept { std::free(memory); }
void operator delete[](void *memory) noexcept { std::free(memory); }
void operator delete(void *memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void *memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void *memory, const std::nothrow_t &) noexcept { std::free(memory); }
void operator delete[](void *memory, const std::nothrow_t &) noexcept { std::free(memory); }
