#pragma once

// What the fuzz targets share: the fuzzer's bytes read as a source file is read,
// and an engine whose scripts cannot run for ever.

#include "platform/codepage.h"
#include "script/engine.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

inline std::string_view bytes(const uint8_t *data, size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

// The bytes as the toolchain decodes a source: UTF-8, losslessly (bytes that
// are not UTF-8 become lone surrogates, which the engine must take as well).
inline std::u16string sourceText(const uint8_t *data, size_t size)
{
    return platform::decodeText(bytes(data, size), platform::CodePage::Utf8);
}

// A made-up script loops for ever as often as not. The engine's own time-out,
// the one an editor uses to offer to stop a runaway script, ends it here: past
// the budget the next time-out check interrupts it. The budget is wall time, so
// a slow machine ends loops sooner in the script's terms, never later.
constexpr int kScriptBudgetMs = 50;

inline void limitRunningTime(vbs::Engine &engine)
{
    engine.setTimeout(kScriptBudgetMs);
    engine.onTimeout = [&engine] { engine.interrupt(); };
}

// A broken promise: says which, with what the target wants to show, and ends
// the run as a crash, so that libFuzzer keeps the input.
[[noreturn]] inline void fail(const char *what, const std::u16string &detail = {})
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    // Control characters and surrogates are shown as \uXXXX, line feeds as they are.
    for (char16_t c : detail) {
        if ((c < 0x20 && c != u'\n') || (c >= 0xd800 && c < 0xe000) || c == 0x7f)
            std::fprintf(stderr, "\\u%04x", unsigned(c));
        else
            std::fputs(platform::encodeText(std::u16string(1, c), platform::CodePage::Utf8).c_str(), stderr);
    }
    std::fputc('\n', stderr);
    std::abort();
}

} // namespace fuzz
