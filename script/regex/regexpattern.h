#pragma once

// Compiled VBScript regular expressions.
//
// A RegexPattern is the engine's view of one Pattern/IgnoreCase/Multiline
// combination: the pattern is translated from VBScript's (JavaScript-like)
// dialect into PCRE2's (see patterntranslator.h), compiled once for 16-bit code
// units without UTF checking (script strings may hold lone surrogates), and
// JIT-compiled when PCRE2 offers it. The compiled code is immutable and shared,
// so copying a RegexPattern is cheap and a pattern may be used from several
// threads.
//
// Global iteration follows JavaScript: after an empty match the search goes on
// one code unit further, so "x*" finds an empty match between every pair of
// characters and Replace("abc", "-") gives "-a-b-c-".

#include "regexerror.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vbs {

struct RegexMatch {
    size_t index = 0;  // first code unit of the match (FirstIndex)
    size_t length = 0; // code units matched (Length)
    // The capturing groups 1..n (SubMatches); empty for a group that took no
    // part in the match, which VBScript shows as Empty.
    std::vector<std::optional<std::u16string>> groups;
};

class RegexPattern {
public:
    static std::variant<RegexPattern, RegexError> compile(std::u16string_view pattern, bool ignoreCase,
                                                          bool multiline);

    // The first match that starts at or after `start`.
    bool search(std::u16string_view subject, size_t start, RegexMatch &match) const;

    // The first match, or with `global` every match from left to right.
    std::vector<RegexMatch> matches(std::u16string_view subject, bool global) const;

    // The subject with the first (or every) match replaced. In the replacement,
    // $1..$99 are groups, $& the match, $` the text before it, $' the text
    // after it and $$ a dollar sign; anything else is literal.
    std::u16string replace(std::u16string_view subject, std::u16string_view replacement, bool global) const;

    // The same three, reporting a match that ran past the matcher's limits as
    // error 28 instead of quietly stopping. They return 0 on success.
    //
    // Without a watch a match may take about ten milliseconds. With one, a match
    // that takes longer (catastrophic backtracking can take hours) goes on
    // without a bound on its steps, and asks `keepGoing` every few microseconds
    // whether to: false stops it (regex_errors::Stopped). What remains is the
    // memory it may take, a quarter of the machine's.
    using Watch = std::function<bool()>;
    int trySearch(std::u16string_view subject, size_t start, RegexMatch &match, bool &found,
                  const Watch &keepGoing = {}) const;
    int tryMatches(std::u16string_view subject, bool global, std::vector<RegexMatch> &out,
                   const Watch &keepGoing = {}) const;
    int tryReplace(std::u16string_view subject, std::u16string_view replacement, bool global,
                   std::u16string &out, const Watch &keepGoing = {}) const;

    size_t groupCount() const;

private:
    struct Compiled;
    struct Search;
    explicit RegexPattern(std::shared_ptr<const Compiled> compiled) : m_compiled(std::move(compiled)) {}

    std::shared_ptr<const Compiled> m_compiled;
};

} // namespace vbs
