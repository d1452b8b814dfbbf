#pragma once

// The Err object: the last error caught under On Error Resume Next.

#include "interpreter.h"
#include "object.h"

namespace vbs {

class ErrObject : public SimpleObject {
public:
    std::u16string typeName() const override { return u"Object"; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override;

    int number = 0;
    std::u16string description;
    std::u16string source;
    std::u16string helpFile;
    int helpContext = 0;

    void clear() { number = 0; description.clear(); source.clear(); helpFile.clear(); helpContext = 0; }
    // Catches an error under On Error Resume Next.
    void take(const ScriptError &e)
    {
        number = e.number;
        description = e.description;
        source = e.source;
        helpFile = e.helpFile;
        helpContext = e.helpContext;
    }

protected:
    const std::vector<std::u16string> &memberNames() const override;
};

} // namespace vbs
