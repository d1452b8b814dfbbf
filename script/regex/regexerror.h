#pragma once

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
constexpr int OutOfStackSpace = 28;        // a match ran past the matcher's limits
// Not VBScript's: the watch of a long match stopped it (its owner knows why).
constexpr int Stopped = -1;
constexpr int SyntaxError = 5017;          // "Syntax error in regular expression"
constexpr int UnexpectedQuantifier = 5018; // "Unexpected quantifier"
constexpr int ExpectedBracket = 5019;      // "Expected ']' in regular expression"
constexpr int ExpectedParen = 5020;        // "Expected ')' in regular expression"
constexpr int InvalidRange = 5021;         // "Invalid range in character set"
} // namespace regex_errors

// The error with its standard description.
RegexError makeRegexError(int number);

} // namespace vbs
