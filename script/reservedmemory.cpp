#include "reservedmemory.h"

#include <new>
#include <sys/mman.h>

namespace vbs {

void *reserveMemory(size_t bytes)
{
    void *memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    return memory;
}

void releaseMemory(void *memory, size_t bytes)
{
    if (memory)
        munmap(memory, bytes);
}

} // namespace vbs
