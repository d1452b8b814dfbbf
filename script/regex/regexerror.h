#pragma once

#include "script/support/errornumbers.h"

#include <string>

namespace vbs {

// A pattern the regular expression layer refused, with VBScript's error number
// and English description, ready for the engine to raise.
struct RegexError {
    int number = 0;
    std::u16string description;
};

// VBScript's regular expression error numbers.
namespace regex_errors {
constexpr int OutOfStackSpace = err::OutOfStack; // a match ran past the matcher's limits
// Not VBScript's: the watch of a long match stopped it (its owner knows why).
constexpr int Stopped = -1;
constexpr int SyntaxError = err::RegexSyntax;
constexpr int UnexpectedQuantifier = err::UnexpectedQuantifier;
constexpr int ExpectedBracket = err::ExpectedRegexBracket;
constexpr int ExpectedParen = err::ExpectedRegexParen;
constexpr int InvalidRange = err::InvalidRange;
} // namespace regex_errors

// The error with its standard description.
RegexError makeRegexError(int number);

} // namespace vbs
