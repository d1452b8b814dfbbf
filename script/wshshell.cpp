// WScript.Shell: starting programs (Run, Exec), the environment, the user's
// folders, the current folder, a box with Popup and the registry's stand-in.
//
// Run(command, style, wait) starts a program (wshprocess.h); waiting, it answers the program's exit code, else 0.
// The window style has no meaning here. Exec(command) starts one with its
// standard streams joined to the script: StdIn, StdOut and StdErr are text
// streams, Status is 0 while it runs and 1 once it ended, ExitCode its code
// then. A program that cannot be started is Windows' error -2147024894, "The
// system cannot find the file specified." Popup is MsgBox with another
// argument order; its time-out is not kept, the boxes wait for an answer.

#include "wshshell.h"
#include "builtins.h"
#include "convert.h"
#include "errors.h"
#include "interpreter.h"
#include "textstreamobject.h"
#include "wshenvironment.h"
#include "wshprocess.h"
#include "wshregistry.h"
#include "platform/codepage.h"
#include "script/files/pathnames.h"

#include <chrono>
#include <csignal>
#include <thread>
#include <cerrno>
#include <climits>
#include <unistd.h>

namespace vbs {

namespace {

constexpr int NotFound = int32_t(0x80070002u);
constexpr int PathNotFound = int32_t(0x80070003u);

bool startFailed(Interpreter &vm, int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return vm.raise(NotFound, u"The system cannot find the file specified.");
    if (error == EACCES || error == EPERM)
        return vm.raise(int32_t(0x80070005u), u"Access is denied.");
    return vm.raise(err::InvalidCall);
}

bool textArg(Interpreter &vm, std::span<Variant> args, size_t i, std::u16string &out)
{
    if (!hasArg(args, i))
        return vm.raise(err::WrongArgCount);
    return toText(vm, args[i], out);
}

// ---- Exec's process ----

enum ExecMember { Status = 1, ExitCode, ProcessID, StdIn, StdOut, StdErr, Terminate };

class WshExec : public SimpleObject {
public:
    explicit WshExec(const ChildProcess &child) : m_pid(child.pid)
    {
        m_stdIn = textStreamObject(TextStream::adoptDescriptor(child.input, IoMode::Writing, TextFormat::SystemCodePage));
        m_stdOut = textStreamObject(TextStream::adoptDescriptor(child.output, IoMode::Reading, TextFormat::SystemCodePage));
        m_stdErr = textStreamObject(TextStream::adoptDescriptor(child.error, IoMode::Reading, TextFormat::SystemCodePage));
    }
    ~WshExec() override { poll(false); } // collects it if it ended; one still running runs on

    std::u16string typeName() const override { return u"WshExec"; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        if (kind == CallKind::Let || kind == CallKind::Set)
            return vm.raise(err::IllegalAssignment);
        if (!args.empty())
            return vm.raise(err::WrongArgCount);
        switch (id) {
        case Status: result = Variant::longValue(poll(false) ? 1 : 0); return true;
        case ExitCode: result = Variant::longValue(poll(false) ? m_exitCode : 0); return true;
        case ProcessID: result = Variant::longValue(int32_t(m_pid)); return true;
        case StdIn: result = m_stdIn; return true;
        case StdOut: result = m_stdOut; return true;
        case StdErr: result = m_stdErr; return true;
        case Terminate:
            if (!poll(false))
                ::kill(m_pid, SIGTERM);
            return true;
        default: return vm.raise(err::NoSuchMember);
        }
    }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"status", u"exitcode", u"processid", u"stdin",
                                                          u"stdout", u"stderr", u"terminate"};
        return names;
    }

private:
    // Whether the process has ended (its code then in m_exitCode).
    bool poll(bool wait)
    {
        if (!m_ended)
            m_ended = childExitCode(m_pid, wait, m_exitCode);
        return m_ended;
    }

    pid_t m_pid;
    bool m_ended = false;
    int m_exitCode = 0;
    Variant m_stdIn, m_stdOut, m_stdErr;
};

// ---- the shell ----

enum ShellMember {
    Run = 1, Exec, Environment, ExpandEnvironmentStrings, CurrentDirectory, SpecialFolders, Popup, RegRead,
    RegWrite, RegDelete
};

class WshShell : public SimpleObject {
public:
    std::u16string typeName() const override { return u"IWshShell3"; }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override;

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {
            u"run", u"exec", u"environment", u"expandenvironmentstrings", u"currentdirectory", u"specialfolders",
            u"popup", u"regread", u"regwrite", u"regdelete"};
        return names;
    }

private:
    bool run(Interpreter &vm, std::span<Variant> args, Variant &result);
    bool exec(Interpreter &vm, std::span<Variant> args, Variant &result);
    bool popup(Interpreter &vm, std::span<Variant> args, Variant &result);
    bool currentDirectory(Interpreter &vm, CallKind kind, std::span<Variant> args, Variant &result);
    // Collects the programs Run started without waiting that have ended since,
    // so that they do not linger as zombies while the script runs on.
    void collectStarted();

    std::vector<pid_t> m_started;
};

bool WshShell::run(Interpreter &vm, std::span<Variant> args, Variant &result)
{
    std::u16string command;
    bool wait = false;
    int32_t style = 1;
    if (!textArg(vm, args, 0, command) || (hasArg(args, 1) && !toLong(vm, args[1], style))
        || (hasArg(args, 2) && !toBool(vm, args[2], wait)))
        return false;
    collectStarted();
    ChildProcess child;
    if (int error = startCommand(command, ChildStreams::Inherited, child))
        return startFailed(vm, error);
    int code = 0;
    if (!wait) {
        m_started.push_back(child.pid);
    } else {
        // Waiting as WScript.Sleep does, so that the host can still stop the
        // script (the program then runs on, as on Windows).
        while (!childExitCode(child.pid, false, code)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (!vm.poll()) {
                m_started.push_back(child.pid);
                return false;
            }
        }
    }
    result = Variant::longValue(code);
    return true;
}

void WshShell::collectStarted()
{
    std::erase_if(m_started, [](pid_t pid) {
        int code;
        return childExitCode(pid, false, code);
    });
}

bool WshShell::exec(Interpreter &vm, std::span<Variant> args, Variant &result)
{
    std::u16string command;
    if (!textArg(vm, args, 0, command))
        return false;
    if (args.size() > 1)
        return vm.raise(err::WrongArgCount);
    ChildProcess child;
    if (int error = startCommand(command, ChildStreams::Piped, child))
        return startFailed(vm, error);
    result = Variant::object(new WshExec(child));
    return true;
}

bool WshShell::popup(Interpreter &vm, std::span<Variant> args, Variant &result)
{
    // Popup(text, seconds, title, type) is MsgBox(text, type, title).
    if (!hasArg(args, 0) || args.size() > 4)
        return vm.raise(err::WrongArgCount);
    int32_t seconds = 0;
    if (hasArg(args, 1) && !toLong(vm, args[1], seconds))
        return false;
    Variant boxArgs[3] = {args[0].deref(), hasArg(args, 3) ? args[3].deref() : Variant::integer(0),
                          hasArg(args, 2) ? args[2].deref() : Variant::string(u"Windows Script Host")};
    const BuiltinFunction *msgBox = BuiltinTable::instance().function(u"msgbox");
    return msgBox && msgBox->fn(vm, std::span<Variant>(boxArgs), result);
}

bool WshShell::currentDirectory(Interpreter &vm, CallKind kind, std::span<Variant> args, Variant &result)
{
    if (kind == CallKind::Let) {
        std::u16string folder;
        if (!textArg(vm, args, args.size() - 1, folder))
            return false;
        if (::chdir(platform::encodeSystemText(portablePath(folder)).c_str()) != 0)
            return vm.raise(PathNotFound, u"The system cannot find the path specified.");
        return true;
    }
    char buf[PATH_MAX];
    if (!::getcwd(buf, sizeof buf))
        return vm.raise(PathNotFound, u"The system cannot find the path specified.");
    result = Variant::string(platform::decodeSystemText(buf));
    return true;
}

bool WshShell::invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result)
{
    if (kind == CallKind::Set || (kind == CallKind::Let && id != CurrentDirectory))
        return vm.raise(err::IllegalAssignment);
    std::u16string text, type;
    switch (id) {
    case Run: return run(vm, args, result);
    case Exec: return exec(vm, args, result);
    case Environment:
        if (args.size() > 1 || (hasArg(args, 0) && !toText(vm, args[0], text)))
            return args.size() <= 1 || vm.raise(err::WrongArgCount);
        result = Variant::object(newWshEnvironment());
        return true;
    case ExpandEnvironmentStrings:
        if (!textArg(vm, args, 0, text))
            return false;
        result = Variant::string(expandEnvironmentStrings(text));
        return true;
    case CurrentDirectory: return currentDirectory(vm, kind, args, result);
    case SpecialFolders:
        if (args.empty()) {
            result = Variant::object(newSpecialFolders());
            return true;
        }
        return vm.invokeDefault(Ref<Object>(newSpecialFolders()).get(), CallKind::Get, args, result);
    case Popup: return popup(vm, args, result);
    case RegRead: return textArg(vm, args, 0, text) && registryRead(vm, text, result);
    case RegWrite:
        if (args.size() < 2 || args.size() > 3)
            return vm.raise(err::WrongArgCount);
        if (!textArg(vm, args, 0, text) || (hasArg(args, 2) && !toText(vm, args[2], type)))
            return false;
        return registryWrite(vm, text, args[1], type.empty() ? u"REG_SZ" : type);
    case RegDelete: return textArg(vm, args, 0, text) && registryDelete(vm, text);
    default: return vm.raise(err::NoSuchMember);
    }
}

} // namespace

Object *newWshShell()
{
    return new WshShell;
}

} // namespace vbs
