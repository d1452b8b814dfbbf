#include "stackguard.h"

#include <pthread.h>

#include <algorithm>
#include <cstddef>

namespace vbs {

namespace {

// Room kept free below the deepest frame we allow: enough for a built-in, a host
// method or a terminator to run, and more when instrumented builds fatten frames.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t Margin = 4u << 20;
#else
constexpr size_t Margin = 1u << 20;
#endif

const char *computeLimit()
{
    pthread_attr_t attr;
    void *low = nullptr;
    size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        pthread_attr_getstack(&attr, &low, &size);
        pthread_attr_destroy(&attr);
    }
    if (low && size) {
        // A quarter of the stack, at least the margin above, but never more than
        // half of it: a small stack (ulimit -s, a thread's) still leaves room to run.
        size_t margin = std::max(size / 4, std::min(Margin, size / 2));
        return static_cast<const char *>(low) + margin;
    }
    // Unknown stack: allow a conservative amount below the current frame.
    return static_cast<const char *>(__builtin_frame_address(0)) - (256u << 10);
}

} // namespace

const char *stackLimit()
{
    thread_local const char *limit = computeLimit();
    return limit;
}

bool stackNearlyExhausted()
{
    return static_cast<const char *>(__builtin_frame_address(0)) < stackLimit();
}

} // namespace vbs
