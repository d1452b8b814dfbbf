#pragma once

// How the editor tells its user about a script error: the engine's
// description and where it happened.

#include <QString>

namespace vbs {
struct EngineError;
}

namespace editor {

// The description, then the line of the code and its text when the error
// happened in the editor's code.
QString describeScriptError(const vbs::EngineError &error);

// The 1-based line of the editor's code the error happened on, or 0 when it
// happened elsewhere (in the statement "MAIN", or in code the script built).
int codeLineOf(const vbs::EngineError &error);

} // namespace editor
