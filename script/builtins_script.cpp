// The script-level built-ins: Eval, Execute, ExecuteGlobal, GetRef,
// CreateObject, MsgBox, InputBox, LoadPicture, RGB and the ScriptEngine functions.
// MsgBox, InputBox and LoadPicture go to the host through the engine's hooks
// (enginehooks.h).

#include "builtins.h"
#include "classes.h"
#include "convert.h"
#include "enginehooks.h"
#include "errobject.h"
#include "errors.h"
#include "interpreter.h"
#include "objects.h"

#include "platform/dialogs.h"

namespace vbs {

namespace {

// Execute, ExecuteGlobal and GetRef take a string and nothing else (13), as
// Windows does: a number is not converted to its digits. Eval hands back Null
// and Empty as they are; another value is converted as CStr converts it (Eval(42)
// is 42, an object gives its default value).
bool scriptText(Interpreter &vm, const Variant &arg, std::u16string &text)
{
    const Variant &v = arg.deref();
    if (!v.isString())
        return vm.raise(err::TypeMismatch);
    text = v.str();
    return true;
}

bool evalFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    const Variant &v = args[0].deref();
    if (v.isNull() || v.isEmpty()) {
        out = v;
        return true;
    }
    std::u16string text;
    if (!toText(vm, args[0], text))
        return false;
    if (vm.evalText(text, out))
        return true;
    // Windows' expression parser has one complaint for a text that is no
    // expression: Syntax error, where a statement's parser says which word it
    // expected.
    ScriptError &e = vm.pendingError();
    if (e.compile && e.number == err::ExpectedExpression) {
        e.number = err::SyntaxError;
        e.description = errorDescription(err::SyntaxError);
    }
    return false;
}

bool executeFn(Interpreter &vm, std::span<Variant> args, Variant &)
{
    std::u16string text;
    return scriptText(vm, args[0], text) && vm.runLocalCode(text);
}

bool executeGlobalFn(Interpreter &vm, std::span<Variant> args, Variant &)
{
    std::u16string text;
    return scriptText(vm, args[0], text) && vm.runGlobalCode(text, ErrorOrigin::Executed);
}

bool getRefFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    std::u16string name;
    if (!scriptText(vm, args[0], name))
        return false;
    GlobalEntry *e = vm.state().find(foldName(name));
    if (!e || !e->proc)
        return vm.raise(err::InvalidCall);
    out = Variant::object(new ProcedureRef(vm, e->proc));
    return true;
}

bool createObjectFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    std::u16string name;
    if (!toText(vm, args[0], name))
        return false;
    return createBuiltinObject(vm, name, out);
}

bool getObjectFn(Interpreter &vm, std::span<Variant>, Variant &)
{
    return vm.raise(err::CantCreateObject);
}

bool msgBoxFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    std::u16string prompt, title;
    if (!toText(vm, args[0], prompt))
        return false;
    int32_t flags = 0;
    if (hasArg(args, 1) && !toLong(vm, args[1], flags))
        return false;
    if (hasArg(args, 2) && !toText(vm, args[2], title))
        return false;
    const EngineHooks &hooks = vm.hooks();
    int answer;
    if (hooks.messageBox) {
        answer = hooks.messageBox(prompt, flags, title);
        vm.restartClocks();
    } else {
        // Nobody to ask: the prompt goes to the output and Enter is pressed.
        if (hooks.output)
            hooks.output(prompt);
        const platform::MessageStyle style = platform::decodeMsgBoxFlags(flags);
        answer = int(platform::defaultButton(style.buttons, style.defaultButton));
    }
    out = Variant::integer(int16_t(answer));
    return true;
}

// InputBox returns what was entered, or Empty when the user cancelled (a script
// tells the two apart with IsEmpty).
bool inputBoxFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    std::u16string prompt, title, initial;
    if (!toText(vm, args[0], prompt))
        return false;
    if (hasArg(args, 1) && !toText(vm, args[1], title))
        return false;
    if (hasArg(args, 2) && !toText(vm, args[2], initial))
        return false;
    const EngineHooks &hooks = vm.hooks();
    std::optional<std::u16string> answer;
    if (hooks.inputBox) {
        answer = hooks.inputBox(prompt, title, initial);
        vm.restartClocks();
    } else if (hooks.output) {
        hooks.output(prompt);
    }
    out = answer ? Variant::string(*answer) : Variant();
    return true;
}

// LoadPicture(name): the host makes the picture; an engine without a host that
// shows pictures has none to give.
bool loadPictureFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    std::u16string name;
    if (hasArg(args, 0) && !toText(vm, args[0], name))
        return false;
    const EngineHooks &hooks = vm.hooks();
    if (!hooks.loadPicture)
        return vm.raise(err::InvalidPicture, u"Invalid picture: this host cannot load pictures");
    if (int failure = hooks.loadPicture(name, out))
        return vm.raise(failure);
    return true;
}

bool rgbFn(Interpreter &vm, std::span<Variant> args, Variant &out)
{
    int32_t c[3];
    for (int i = 0; i < 3; ++i) {
        if (!toLong(vm, args[size_t(i)], c[i]))
            return false;
        if (c[i] < 0)
            return vm.raise(err::InvalidCall);
        if (c[i] > 255)
            c[i] = 255;
    }
    out = Variant::longValue(c[0] + c[1] * 256 + c[2] * 65536);
    return true;
}

bool scriptEngineFn(Interpreter &, std::span<Variant>, Variant &out)
{
    out = Variant::string(u"VBScript");
    return true;
}

bool majorFn(Interpreter &, std::span<Variant>, Variant &out) { out = Variant::longValue(5); return true; }
bool minorFn(Interpreter &, std::span<Variant>, Variant &out) { out = Variant::longValue(8); return true; }
bool buildFn(Interpreter &, std::span<Variant>, Variant &out) { out = Variant::longValue(16384); return true; }

bool errFn(Interpreter &vm, std::span<Variant>, Variant &out)
{
    out = Variant::object(&vm.errObject());
    return true;
}

} // namespace

void registerScriptBuiltins(BuiltinTable &t)
{
    t.add("Eval", 1, 1, evalFn);
    t.add("Execute", 1, 1, executeFn);
    t.add("ExecuteGlobal", 1, 1, executeGlobalFn);
    t.add("GetRef", 1, 1, getRefFn);
    t.add("CreateObject", 1, 2, createObjectFn);
    t.add("GetObject", 0, 2, getObjectFn);
    t.add("MsgBox", 1, 5, msgBoxFn);
    t.add("InputBox", 1, 7, inputBoxFn);
    t.add("LoadPicture", 0, 1, loadPictureFn);
    t.add("RGB", 3, 3, rgbFn);
    t.add("ScriptEngine", 0, 0, scriptEngineFn);
    t.add("ScriptEngineMajorVersion", 0, 0, majorFn);
    t.add("ScriptEngineMinorVersion", 0, 0, minorFn);
    t.add("ScriptEngineBuildVersion", 0, 0, buildFn);
    t.add("Err", 0, 0, errFn);
}

} // namespace vbs
