#pragma once

// The parser: tokens to the node tree of ast.h, with VBScript's compile errors.
//
// Expressions follow VBScript's precedence, one table in parser_expressions.cpp
// (binaryOperators), lowest first: Imp, Eqv, Xor, Or, And, Not, comparisons
// (= <> < > <= >= Is), &, + -, Mod, \, * /, ^, unary minus.
// Statement parsing is in parser_statements.cpp, declarations in parser_decls.cpp.

#include "ast.h"
#include "lexer.h"

namespace vbs {

struct ParseOptions {
    // Code run by Execute inside a procedure sees that procedure's locals.
    Procedure *localScope = nullptr;
    // Parse a single expression (Eval) instead of statements.
    bool expressionOnly = false;
};

// Parses source into unit. False with `error` set on a compile error.
bool parseUnit(std::u16string_view source, Unit &unit, const ParseOptions &options, CompileError &error,
               std::unique_ptr<Expr> *expression = nullptr);

} // namespace vbs
