#include "scripterror.h"

#include "script/engine.h"

namespace editor {

int codeLineOf(const vbs::EngineError &error)
{
    return error.origin == vbs::ErrorOrigin::Code ? error.line : 0;
}

QString describeScriptError(const vbs::EngineError &error)
{
    QString text = QString::fromStdU16String(error.description);
    const int line = codeLineOf(error);
    if (line <= 0)
        return text;
    text += QStringLiteral("\r\nLine %1").arg(line);
    const QString source = QString::fromStdU16String(error.sourceLine).trimmed();
    if (!source.isEmpty())
        text += QStringLiteral(": ") + source;
    return text;
}

} // namespace editor
