// CreateObject: the objects scripts can create by name.

#include "objects.h"
#include "dictionary.h"
#include "errors.h"
#include "interpreter.h"

namespace vbs {

bool createRegExp(Interpreter &vm, Variant &out);
bool createFileSystemObject(Interpreter &vm, Variant &out);

bool createBuiltinObject(Interpreter &vm, const std::u16string &progId, Variant &out)
{
    if (progId == u"scripting.dictionary") {
        out = Variant::object(new Dictionary);
        return true;
    }
    if (progId == u"vbscript.regexp")
        return createRegExp(vm, out);
    // Not in fuzzing builds: a script made up at random must not reach the
    // machine's files.
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    if (progId == u"scripting.filesystemobject")
        return createFileSystemObject(vm, out);
#endif
    return vm.raise(err::CantCreateObject);
}

} // namespace vbs
