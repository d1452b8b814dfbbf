#pragma once

// The WScript object of the console host: Echo, Quit, Arguments, ScriptName,
// ScriptFullName, StdIn/StdOut/StdErr, Sleep.

#include "platform/console.h"
#include "script/object.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace qorcs {

struct CommandLine;

using platform::readTextLine;
using platform::writeText;

class WScriptObject : public vbs::SimpleObject {
public:
    WScriptObject(std::u16string scriptName, std::u16string scriptFullName, std::vector<std::u16string> arguments);

    std::u16string typeName() const override { return u"Object"; }
    bool invoke(vbs::Interpreter &vm, int id, vbs::CallKind kind, std::span<vbs::Variant> args,
                vbs::Variant &result) override;

    int quitCode() const { return m_quitCode; }

protected:
    const std::vector<std::u16string> &memberNames() const override;

private:
    std::u16string m_scriptName;
    std::u16string m_scriptFullName;
    std::shared_ptr<const CommandLine> m_commandLine;
    int m_quitCode = 0;
};

} // namespace qorcs
