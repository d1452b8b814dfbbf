#pragma once

// VBScript patterns in PCRE2's language.
//
// VBScript's regular expressions follow the JavaScript dialect, which differs
// from PCRE2's Perl dialect in many small ways: what `.`, `^`, `$`, `\d`, `\w`,
// `\s` and `\b` match, octal escapes versus back-references, `\cX`, `\xHH` and
// `\uHHHH`, a `{` that is not a quantifier, the empty class `[]` and `[^]`, and
// which constructs are errors. Rather than patch PCRE2's reading of the pattern,
// the translator parses the VBScript pattern itself and writes an equivalent
// PCRE2 pattern in which every literal character is spelt out (`\x{hhhh}`) and
// every class and anchor is explicit. PCRE2 then never has to guess, and its own
// extensions (named groups, `\Q`, `(*VERB)`, POSIX classes) cannot leak in.
//
// Capturing groups keep their numbers, so the compiled pattern's groups are
// the script's SubMatches.

#include "regexerror.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vbs {

struct TranslatedPattern {
    std::u16string pcre;  // the pattern in PCRE2's syntax
    int captureCount = 0; // capturing groups, numbered as in the source
    // Where in `pcre` each quantifier ends, in order: every way a match can
    // take a long time (backtracking) passes one of these places again and
    // again, so that a callout there lets a long match be watched.
    std::vector<size_t> repeatEnds;
};

// Translate a VBScript pattern. The error is VBScript's: 5017 for a malformed
// pattern, 5018 for a quantifier with nothing to repeat, 5019 for an unclosed
// class, 5020 for an unclosed group, 5021 for a range whose ends are reversed.
std::variant<TranslatedPattern, RegexError> translatePattern(std::u16string_view pattern, bool ignoreCase,
                                                             bool multiline);

} // namespace vbs
