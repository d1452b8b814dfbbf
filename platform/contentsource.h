#pragma once

// Contents made while they are used: a file's bytes handed over piece by
// piece, so that a file of any size is written or compared in the memory of
// one piece.

#include <functional>
#include <string_view>

namespace platform {

// Takes the next piece of the contents; false to stop (a write failed, the
// pieces no longer match).
using ContentSink = std::function<bool(std::string_view piece)>;
// Hands the whole contents to the sink, piece by piece, and says whether it
// could: false when the sink stopped it or the contents could not be made.
// It may be called more than once and starts over each time.
using ContentSource = std::function<bool(const ContentSink &sink)>;

} // namespace platform
