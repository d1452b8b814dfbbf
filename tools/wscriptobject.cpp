#include "wscriptobject.h"

#include "consolestream.h"
#include "wsharguments.h"

#include "platform/codepage.h"
#include "platform/ownpath.h"
#include "script/convert.h"
#include "script/errors.h"
#include "script/files/fileerrors.h"
#include "script/interpreter.h"
#include "script/objects.h"

#include <chrono>
#include <iostream>
#include <thread>

namespace qorcs {

using namespace vbs;

namespace {

// Echo's text for one value, as the Windows console host converts it: a
// Boolean as the number it holds (-1, 0), Null as "null", everything else as
// CStr gives it (an object by its default value; an array is a Type mismatch).
bool echoText(Interpreter &vm, const Variant &v, std::u16string &out)
{
    const Variant &d = v.deref();
    if (d.isNull()) {
        out += u"null";
        return true;
    }
    if (d.tag() == Tag::Boolean) {
        out += d.asBool() ? u"-1" : u"0";
        return true;
    }
    return appendText(vm, d, out);
}

// A text stream on one of the standard streams.
class StdStream : public SimpleObject {
public:
    enum class Kind { In, Out, Err };
    explicit StdStream(Kind kind) : m_kind(kind) {}
    std::u16string typeName() const override { return u"TextStream"; }

    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        if (kind == CallKind::Let || kind == CallKind::Set)
            return vm.raise(err::IllegalAssignment);
        const bool writer = m_kind != Kind::In;
        switch (id) {
        case 1: case 2: { // Write, WriteLine: the text as CStr gives it
            if (!writer)
                return vm.raise(file_errors::BadFileMode);
            if (id == 1 && args.empty())
                return vm.raise(err::WrongArgCount);
            std::u16string text;
            if (!args.empty() && !args[0].deref().isMissing() && !toText(vm, args[0], text))
                return false;
            if (id == 2)
                text += u"\n";
            output().write(text);
            return true;
        }
        case 3: { // WriteBlankLines
            if (!writer)
                return vm.raise(file_errors::BadFileMode);
            int32_t n = 0;
            if (args.size() != 1)
                return vm.raise(err::WrongArgCount);
            if (!toLong(vm, args[0], n))
                return false;
            for (int32_t i = 0; i < n; ++i)
                output().write(u"\n");
            return true;
        }
        case 4: { // ReadLine
            if (writer)
                return vm.raise(file_errors::BadFileMode);
            std::u16string line;
            if (!readTextLine(line))
                return vm.raise(file_errors::InputPastEnd);
            ++m_linesRead;
            result = Variant::string(line);
            return true;
        }
        case 5: { // ReadAll
            if (writer)
                return vm.raise(file_errors::BadFileMode);
            std::string bytes;
            int c;
            while ((c = std::fgetc(stdin)) != EOF) {
                bytes.push_back(char(c));
                m_linesRead += c == '\n';
            }
            result = Variant::string(platform::decodeSystemText(bytes));
            return true;
        }
        case 6: { // AtEndOfStream
            if (writer)
                return vm.raise(file_errors::BadFileMode);
            int c = std::fgetc(stdin);
            if (c != EOF)
                std::ungetc(c, stdin);
            result = Variant::boolean(c == EOF);
            return true;
        }
        case 7: // Close
            if (writer)
                output().flush();
            return true;
        case 8: // Line
            result = Variant::fromInt64(writer ? output().line() : m_linesRead + 1);
            return true;
        case 9: // Column
            result = Variant::fromInt64(writer ? output().column() : 1);
            return true;
        default:
            return vm.raise(err::NoSuchMember);
        }
    }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"write",   u"writeline",     u"writeblanklines",
                                                          u"readline", u"readall",      u"atendofstream",
                                                          u"close",   u"line",          u"column"};
        return names;
    }

private:
    ConsoleStream &output() const { return m_kind == Kind::Err ? standardError() : standardOutput(); }

    Kind m_kind;
    int64_t m_linesRead = 0; // standard input only
};

enum Member { Echo = 1, Quit, Arguments, ScriptName, ScriptFullName, StdOut, StdErr, StdIn, Sleep, Name, Version,
              Interactive, CreateObject, FullName, Path };

} // namespace

WScriptObject::WScriptObject(std::u16string scriptName, std::u16string scriptFullName,
                             std::vector<std::u16string> arguments)
    : m_scriptName(std::move(scriptName)), m_scriptFullName(std::move(scriptFullName)),
      m_commandLine(std::make_shared<const CommandLine>(std::move(arguments)))
{
}

const std::vector<std::u16string> &WScriptObject::memberNames() const
{
    static const std::vector<std::u16string> names = {
        u"echo", u"quit", u"arguments", u"scriptname", u"scriptfullname", u"stdout", u"stderr", u"stdin",
        u"sleep", u"name", u"version", u"interactive", u"createobject", u"fullname", u"path"};
    return names;
}

bool WScriptObject::invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result)
{
    if ((kind == CallKind::Let || kind == CallKind::Set) && id != Interactive)
        return vm.raise(err::IllegalAssignment);
    switch (id) {
    case DefaultMember:
    case Name:
        result = Variant::string(u"QOR Script Host");
        return true;
    case Echo: {
        std::u16string line;
        for (size_t i = 0; i < args.size(); ++i) {
            if (i)
                line += u" ";
            if (!echoText(vm, args[i], line))
                return false;
        }
        line += u"\n";
        standardOutput().write(line);
        return true;
    }
    case Quit: {
        int32_t code = 0;
        if (!args.empty() && !args[0].deref().isMissing() && !toLong(vm, args[0], code))
            return false;
        m_quitCode = code;
        return vm.raise(err::QuitRequested, u"Quit");
    }
    case Arguments:
        return collectionOrItem(vm, makeArgumentsObject(m_commandLine), args, result);
    case ScriptName:
        result = Variant::string(m_scriptName);
        return true;
    case ScriptFullName:
        result = Variant::string(m_scriptFullName);
        return true;
    case StdOut:
        result = Variant::object(new StdStream(StdStream::Kind::Out));
        return true;
    case StdErr:
        result = Variant::object(new StdStream(StdStream::Kind::Err));
        return true;
    case StdIn:
        result = Variant::object(new StdStream(StdStream::Kind::In));
        return true;
    case Sleep: {
        int32_t ms = 0;
        if (args.size() != 1)
            return vm.raise(err::WrongArgCount);
        if (!toLong(vm, args[0], ms))
            return false;
        standardOutput().flush();
        // Sleep in slices so that the time-out and interruption stay responsive.
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!vm.poll())
                return false;
        }
        return true;
    }
    case Version:
        result = Variant::string(u"5.8");
        return true;
    case Interactive:
        result = Variant::boolean(false);
        return true;
    case CreateObject: {
        if (args.empty())
            return vm.raise(err::WrongArgCount);
        std::u16string prog;
        if (!toText(vm, args[0], prog))
            return false;
        return createBuiltinObject(vm, prog, result);
    }
    case FullName: // the console host itself
        result = Variant::string(platform::decodeSystemText(platform::ownExecutablePath()));
        return true;
    case Path:
        result = Variant::string(platform::decodeSystemText(platform::ownFolder()));
        return true;
    default:
        return vm.raise(err::NoSuchMember);
    }
}

} // namespace qorcs
