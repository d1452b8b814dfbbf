#include "scripterror.h"

#include "script/engine.h"
#include "script/errorreport.h"

namespace editor {

int codeLineOf(const vbs::EngineError &error)
{
    return error.origin == vbs::ErrorOrigin::Code ? error.line : 0;
}

QString describeScriptError(const vbs::EngineError &error)
{
    // Outside the editor's code the place would name the editor's own
    // statement MAIN, or code the user cannot see.
    if (codeLineOf(error) <= 0)
        return QString::fromStdU16String(error.description);
    return QString::fromStdU16String(vbs::errorDetailText(error));
}

} // namespace editor
