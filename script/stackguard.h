#pragma once

// How much native stack the current thread has left. Deep recursion in a script
// (or deeply nested source) must become a script error, never a crash, so the
// parser and the interpreter ask before going deeper.

namespace vbs {

// True when the current thread is within its safety margin of the stack's end.
bool stackNearlyExhausted();
// The lowest frame address the current thread may reach before that margin.
const char *stackLimit();

} // namespace vbs
