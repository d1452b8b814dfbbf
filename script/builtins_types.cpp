// Type inspection: TypeName, VarType and the Is* family.

#include "builtins.h"
#include "convert.h"
#include "interpreter.h"

namespace vbs {

namespace {

bool typeName(Interpreter &, std::span<Variant> args, Variant &out)
{
    out = Variant::string(typeNameOf(args[0]));
    return true;
}

bool varType(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    out = Variant::integer(int16_t(varTypeOf(vm, args[0])));
    return true;
}

bool isEmpty(Interpreter &, std::span<Variant> args, Variant &out)
{
    out = Variant::boolean(args[0].isEmpty());
    return true;
}

bool isNull(Interpreter &, std::span<Variant> args, Variant &out)
{
    out = Variant::boolean(args[0].isNull());
    return true;
}

bool isObject(Interpreter &, std::span<Variant> args, Variant &out)
{
    out = Variant::boolean(args[0].isObject());
    return true;
}

bool isArray(Interpreter &, std::span<Variant> args, Variant &out)
{
    out = Variant::boolean(args[0].isArray());
    return true;
}

// IsNumeric: numbers, Empty, Booleans and numeric strings; dates are not numeric.
bool isNumeric(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    Variant v = args[0];
    if (v.isObject() && v.obj()) {
        Variant inner;
        if (!plainValue(vm, v, inner)) {
            vm.clearPendingError();
            out = Variant::boolean(false);
            return true;
        }
        v = inner;
    }
    out = Variant::boolean(isNumericValue(vm, v));
    return true;
}


} // namespace

void registerTypeBuiltins(BuiltinTable &t)
{
    t.add("TypeName", 1, 1, typeName);
    t.add("VarType", 1, 1, varType);
    t.add("IsEmpty", 1, 1, isEmpty);
    t.add("IsNull", 1, 1, isNull);
    t.add("IsObject", 1, 1, isObject);
    t.add("IsArray", 1, 1, isArray);
    t.add("IsNumeric", 1, 1, isNumeric);
}

} // namespace vbs
