// Fuzz target: the VBScript lexer and parser on their own, on any text, as a
// program (AddCode, Execute) and as a single expression (Eval).

#include "fuzzinput.h"
#include "script/parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::u16string source = fuzz::sourceText(data, size);
    for (bool expressionOnly : {false, true}) {
        vbs::Unit unit;
        vbs::ParseOptions options;
        options.expressionOnly = expressionOnly;
        vbs::CompileError error;
        std::unique_ptr<vbs::Expr> expression;
        vbs::parseUnit(source, unit, options, error, &expression);
    }
    return 0;
}
