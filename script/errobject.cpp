#include "errobject.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"

namespace vbs {

namespace {
enum Member { Number = 1, Description, Source, Raise, Clear, HelpFile, HelpContext };
}

const std::vector<std::u16string> &ErrObject::memberNames() const
{
    static const std::vector<std::u16string> names = {u"number", u"description", u"source", u"raise",
                                                      u"clear", u"helpfile", u"helpcontext"};
    return names;
}

bool ErrObject::invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result)
{
    if (id == DefaultMember)
        id = Number;
    bool assigning = kind == CallKind::Let || kind == CallKind::Set;
    switch (id) {
    case Number:
        if (assigning) {
            int32_t n;
            if (!toLong(vm, args.back(), n))
                return false;
            number = n;
            return true;
        }
        result = Variant::longValue(number);
        return true;
    case Description:
    case Source:
    case HelpFile: {
        std::u16string &field = id == Description ? description : id == Source ? source : helpFile;
        if (assigning)
            return toText(vm, args.back(), field);
        result = Variant::string(field);
        return true;
    }
    case HelpContext:
        if (assigning) {
            int32_t n;
            if (!toLong(vm, args.back(), n))
                return false;
            helpContext = n;
            return true;
        }
        result = Variant::longValue(helpContext);
        return true;
    case Clear:
        clear();
        return true;
    case Raise: {
        if (args.empty() || args[0].deref().isMissing())
            return vm.raise(err::WrongArgCount);
        int32_t n;
        if (!toLong(vm, args[0], n))
            return false;
        // Error numbers run from 1 to 65535; a result code (negative) stands
        // for the number it carries.
        if (n == 0 || n > 0xFFFF)
            return vm.raise(err::InvalidCall);
        n = errorFromHresult(n);
        // What Err holds and was not cleared serves for the arguments left
        // out: after Err.Raise 1, "src", "desc", Err.Raise 5 keeps "src" and
        // "desc". A cleared Err gives the number's own description.
        std::u16string src = source, desc = description, file = helpFile;
        int32_t context = helpContext;
        auto given = [&](size_t i) { return args.size() > i && !args[i].deref().isMissing(); };
        if ((given(1) && !toText(vm, args[1], src)) || (given(2) && !toText(vm, args[2], desc))
            || (given(3) && !toText(vm, args[3], file)) || (given(4) && !toLong(vm, args[4], context)))
            return false;
        vm.raise(n, std::move(desc), std::move(src));
        vm.pendingError().helpFile = std::move(file);
        vm.pendingError().helpContext = context;
        return false;
    }
    default:
        return vm.raise(err::NoSuchMember);
    }
}

} // namespace vbs
