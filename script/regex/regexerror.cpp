#include "regexerror.h"

#include "script/support/errornumbers.h"

namespace vbs {

RegexError makeRegexError(int number)
{
    switch (number) {
    case regex_errors::OutOfStackSpace:
    case regex_errors::UnexpectedQuantifier:
    case regex_errors::ExpectedBracket:
    case regex_errors::ExpectedParen:
    case regex_errors::InvalidRange:
        return {number, errorDescription(number)};
    default:
        return {regex_errors::SyntaxError, errorDescription(regex_errors::SyntaxError)};
    }
}

} // namespace vbs
