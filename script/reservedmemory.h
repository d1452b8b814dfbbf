#pragma once

// Address space for a stack that must never move (the interpreter's value
// stack, the records of the calls compiled code makes): the system hands its
// pages out as they are first touched, so a large reservation costs nothing
// until it is used. A plain allocation of the same size would cost every
// interpreter its whole size under the sanitizers, whose allocator marks each
// block it hands out.

#include <cstddef>

namespace vbs {

// `bytes` of zeroed memory; throws std::bad_alloc when the system refuses.
void *reserveMemory(size_t bytes);
// Gives back what reserveMemory(bytes) returned (null: nothing).
void releaseMemory(void *memory, size_t bytes);

} // namespace vbs
