// The built programs as their users start them: QOR compiles, the compiled
// program starts as the stub and finds its code, QOR_DC takes it back out.
// Boxes are printed on standard error (QOR_DIALOGS=stderr) and answered from
// standard input.

#include "container/container.h"
#include "platform/testing/scratchfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Finished {
    int status = -1;
    std::string errors;
    std::string output;
};

using testsupport::readFile;
using testsupport::writeFile;

class Programs : public testing::Test {
protected:
    std::string path(const std::string &name) const { return (m_scratch.root() / name).string(); }

    // Runs a program with `input` on its standard input; standard output and
    // standard error are kept. `environment` sets variables, or unsets those
    // given no value.
    Finished run(const std::string &program, const std::vector<std::string> &arguments, const std::string &input = "",
                 const std::vector<std::pair<const char *, const char *>> &environment = {})
    {
        const std::string inFile = path(".stdin");
        const std::string errFile = path(".stderr");
        const std::string outFile = path(".stdout");
        writeFile(inFile, input);
        const pid_t child = ::fork();
        if (child == 0) {
            const int in = ::open(inFile.c_str(), O_RDONLY);
            const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(err, 2);
            for (const auto &[name, value] : environment)
                value ? ::setenv(name, value, 1) : ::unsetenv(name);
            // A program that blocks ends by the alarm (status 142) rather than
            // hanging the suite.
            ::alarm(60);
            if (m_addressSpace != 0) {
                const rlimit limit{m_addressSpace, m_addressSpace};
                ::setrlimit(RLIMIT_AS, &limit);
            }
            std::vector<char *> argv{const_cast<char *>(program.c_str())};
            for (const std::string &argument : arguments)
                argv.push_back(const_cast<char *>(argument.c_str()));
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        Finished finished;
        int status = 0;
        ::waitpid(child, &status, 0);
        finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        finished.errors = readFile(errFile);
        finished.output = readFile(outFile);
        return finished;
    }

    static std::string build(const std::string &name) { return std::string(QOR_BUILD_ROOT) + "/" + name; }

    // Compiles `source` with the real compiler into work/NAME.EXE.
    std::string compile(const std::string &name, const std::string &source)
    {
        writeFile(path(name + ".qor"), source);
        const Finished compiled = run(build("QOR"), {path(name + ".qor")});
        EXPECT_EQ(compiled.status, 0) << compiled.errors;
        return path(name + ".EXE");
    }

    // A sparse file of a terabyte, more than any machine here can hold.
    std::string hugeFile(const std::string &name)
    {
        const int fd = ::open(path(name).c_str(), O_WRONLY | O_CREAT, 0600);
        EXPECT_EQ(::ftruncate(fd, off_t(1) << 40), 0);
        ::close(fd);
        return path(name);
    }

    testsupport::ScratchFolder m_scratch{"qor-programs"};
    rlim_t m_addressSpace = 0; // the programs' limit of memory, when not 0
};

const char *const kDamaged = "ERROR: Program Code Is Damaged!!!";
const char *const kProgram = "Sub MAIN\r\n  QOR.show\r\n  QOR.XEND\r\nEnd Sub\r\n";

} // namespace

TEST_F(Programs, CompiledProgramFindsItsCode)
{
    const std::string program = compile("demo", kProgram);
    const std::string stubImage = container::readWholeFile(build("link.lkx"));
    ASSERT_FALSE(stubImage.empty());
    EXPECT_EQ(readFile(program), stubImage + container::containerMarker() + container::toBinaryDigits(kProgram));

    const Finished started = run(program, {});
    EXPECT_EQ(started.status, 0) << started.errors;
    EXPECT_EQ(started.errors.find(kDamaged), std::string::npos) << started.errors;
}

// The program reads its own real file, so renaming it or starting it through
// a link changes nothing.
TEST_F(Programs, RenamedOrLinkedProgramStillRuns)
{
    const std::string program = compile("demo", kProgram);
    fs::rename(program, path("demo.com"));
    fs::create_symlink(path("demo.com"), path("shortcut"));
    for (const std::string &name : {path("demo.com"), path("shortcut")}) {
        const Finished started = run(name, {});
        EXPECT_EQ(started.status, 0) << name << started.errors;
    }
}

TEST_F(Programs, DamagedProgramsSayIt)
{
    const std::string whole = readFile(compile("demo", kProgram));
    const std::string truncated = path("truncated");
    writeFile(truncated, whole.substr(0, whole.find(container::payloadTag()) + 5));
    fs::permissions(truncated, fs::perms::owner_all);

    const std::string empty = compile("empty", "   ");
    for (const std::string &program : {std::string(QOR_STUB_PROGRAM), build("link.lkx"), truncated, empty}) {
        const Finished started = run(program, {});
        EXPECT_EQ(started.status, 1) << program;
        EXPECT_NE(started.errors.find(kDamaged), std::string::npos) << program << ": " << started.errors;
        EXPECT_NE(started.errors.find("[ERROR:] (critical)"), std::string::npos) << started.errors;
    }
}

// Started as `NAME.EXE --licenses`, any program (and the bare stub) prints the
// licences it carries and ends; with other arguments it is the program.
TEST_F(Programs, LicensesAreCarriedAndPrintedOnRequest)
{
    const std::string program = compile("demo", kProgram);
    const struct {
        std::string program;
        std::vector<std::string> arguments;
        bool prints;
        int status;
    } cases[] = {
        {program, {"--licenses"}, true, 0},
        {build("link.lkx"), {"--licenses"}, true, 0},
        {build("link.lkx"), {"--licenses", "x"}, false, 1}, // the stub without code: damaged
        {program, {"--license"}, false, 0},
    };
    for (const auto &c : cases) {
        const Finished finished = run(c.program, c.arguments);
        EXPECT_EQ(finished.status, c.status) << c.program << finished.errors;
        for (const char *text : {"MIT License", "THIRD-PARTY NOTICES", "Qt 6.4.2", "==== licenses/LGPL-3.0 ====",
                                 "GNU LESSER GENERAL PUBLIC LICENSE", "GCC RUNTIME LIBRARY EXCEPTION"})
            EXPECT_EQ(finished.output.find(text) != std::string::npos, c.prints) << c.program << ": " << text;
    }
}

TEST_F(Programs, CompilerAndDecompilerAskOnATerminal)
{
    writeFile(path("demo.qor"), kProgram);
    // Yes is the printed box's answer; an empty line takes the proposed destination.
    const Finished compiled = run(build("QOR"), {}, path("demo.qor") + "\n\n");
    EXPECT_EQ(compiled.status, 0) << compiled.errors;
    EXPECT_NE(compiled.errors.find(path("demo.EXE") + " -File Created!!!"), std::string::npos) << compiled.errors;

    const Finished decompiled = run(build("QOR_DC"), {}, path("demo.EXE") + "\n");
    EXPECT_EQ(decompiled.status, 0) << decompiled.errors;
    EXPECT_EQ(readFile(path("demo.QOR")), std::string(kProgram) + "\r\n");
    EXPECT_EQ(readFile(path("demo_BIN.TXT")), container::toBinaryDigits(kProgram) + "\r\n");
}

// The source edited after it was compiled is not lost to a decompile: on a
// terminal the question takes its default answer, No, and the file stays.
TEST_F(Programs, DecompilerKeepsAnEditedSource)
{
    const std::string source = path("NOTES.QOR");
    writeFile(source, kProgram);
    ASSERT_EQ(run(build("QOR"), {source}).status, 0);
    writeFile(source, std::string(kProgram) + "' edited since\r\n");

    const Finished decompiled = run(build("QOR_DC"), {}, path("NOTES.EXE") + "\n");
    EXPECT_EQ(decompiled.status, 0) << decompiled.errors;
    EXPECT_NE(decompiled.errors.find(source + " Already Exists And Differs From The Decompiled File.\nReplace It?\n"
                                     "[Yes/No] -> No"),
              std::string::npos)
        << decompiled.errors;
    EXPECT_EQ(readFile(source), std::string(kProgram) + "' edited since\r\n");
    EXPECT_EQ(readFile(path("NOTES_BIN.TXT")), container::toBinaryDigits(kProgram) + "\r\n");
}

TEST_F(Programs, CommandLineCompilerFailsLoudly)
{
    const Finished missing = run(build("QOR"), {path("missing.qor")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.errors.find("missing.qor"), std::string::npos) << missing.errors;
    EXPECT_FALSE(fs::exists(path("missing.EXE")));
}

// Inputs that would block the compiler or the decompiler (a named pipe), never
// end (a device) or not fit in memory end with the usual message and a
// failure status, and write nothing: no hang, no abort.
TEST_F(Programs, InputsThatCannotBeReadWholeEndWithAMessage)
{
    ASSERT_EQ(::mkfifo(path("pipe.qor").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(path("pipe.prg").c_str(), 0600), 0);
    const struct {
        const char *program;
        std::vector<std::string> arguments;
        std::string input;
        std::string says;
        std::string unwritten;
    } cases[] = {
        {"QOR", {path("pipe.qor")}, "", "it is not a regular file", path("pipe.EXE")},
        {"QOR", {"/dev/zero"}, "", "it is not a regular file", "/dev/.EXE"},
        {"QOR", {hugeFile("huge.qor")}, "", "too large to be held in memory", path("huge.EXE")},
        {"QOR_DC", {}, path("pipe.prg") + "\n", "ERROR!!!", path("pipe.QOR")},
        {"QOR_DC", {}, "/dev/urandom\n", "ERROR!!!", "/dev/ura.QOR"},
        {"QOR_DC", {}, "/dev/zero\n", "ERROR!!!", "/dev/.QOR"},
        {"QOR_DC", {}, hugeFile("huge.prg") + "\n", "ERROR!!!", path("huge.QOR")},
    };
    for (const auto &c : cases) {
        const std::string what = std::string(c.program) + " " + (c.arguments.empty() ? c.input : c.arguments[0]);
        const Finished finished = run(build(c.program), c.arguments, c.input);
        EXPECT_EQ(finished.status, 1) << what << ": " << finished.errors;
        EXPECT_NE(finished.errors.find(c.says), std::string::npos) << what << ": " << finished.errors;
        EXPECT_FALSE(fs::exists(c.unwritten)) << what;
    }
}

// A source whose program (eight bytes for each of its bytes) would not fit in
// the memory the compiler may take is compiled all the same: the program is
// written as it is made and never held whole.
TEST_F(Programs, ProgramLargerThanTheMemoryIsWrittenAllTheSame)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    const size_t sourceSize = 64 << 20;
    writeFile(path("big.qor"), std::string(sourceSize, 'A'));
    m_addressSpace = rlim_t(448) << 20; // room for the source, not for its 512 MB program
    const Finished finished = run(build("QOR"), {path("big.qor")});
    EXPECT_EQ(finished.status, 0) << finished.errors;
    const std::string stub = readFile(build("link.lkx"));
    ASSERT_EQ(fs::file_size(path("big.EXE")), stub.size() + container::kMarkerSize + 8 * sourceSize);
    // Its last bytes are the digits of the last 'A'.
    const int fd = ::open(path("big.EXE").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    char tail[8];
    EXPECT_EQ(::pread(fd, tail, 8, off_t(fs::file_size(path("big.EXE")) - 8)), 8);
    ::close(fd);
    EXPECT_EQ(std::string(tail, 8), container::toBinaryDigits("A"));
}

// A stub cut short (a copy that stopped half-way) never becomes a program that
// would crash: the compiler beside it refuses it.
TEST_F(Programs, CompilerRefusesADamagedStub)
{
    fs::create_directory(path("bin"));
    fs::copy_file(build("QOR"), path("bin/QOR"));
    const std::string stub = readFile(build("link.lkx"));
    writeFile(path("bin/link.lkx"), stub.substr(0, stub.size() / 2));
    writeFile(path("demo.qor"), kProgram);
    const Finished finished = run(path("bin/QOR"), {path("demo.qor")});
    EXPECT_EQ(finished.status, 1) << finished.errors;
    EXPECT_NE(finished.errors.find("link.lkx\": it is cut short"), std::string::npos) << finished.errors;
    EXPECT_FALSE(fs::exists(path("demo.EXE")));

    writeFile(path("bin/link.lkx"), stub);
    EXPECT_EQ(run(path("bin/QOR"), {path("demo.qor")}).status, 0);
}

// Root compiling in a sticky folder open to everyone, where another user has
// planted the program's name as a link to one of root's files: the compiler
// refuses to write through it, and root's file stays.
TEST_F(Programs, CompilerWritesThroughNoPlantedLink)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a link that belongs to another user";
    fs::create_directory(path("private"));
    writeFile(path("private/own"), "root's file");
    fs::create_directory(path("shared"));
    ::chmod(path("shared").c_str(), 01777);
    writeFile(path("shared/demo.qor"), kProgram);
    fs::create_symlink(path("private/own"), path("shared/demo.EXE"));
    ASSERT_EQ(::lchown(path("shared/demo.EXE").c_str(), 23456, 23456), 0);

    const Finished finished = run(build("QOR"), {path("shared/demo.qor")});
    EXPECT_EQ(finished.status, 1) << finished.errors;
    EXPECT_NE(finished.errors.find("another user"), std::string::npos) << finished.errors;
    EXPECT_EQ(readFile(path("private/own")), "root's file");
    EXPECT_TRUE(fs::is_symlink(path("shared/demo.EXE")));
}

// ---- programs that run ----

// A program that ends by itself: a timer ticks a few times, then XEND.
const char *const kTicking =
    "Dim n\r\nSub MAIN\r\n  QOR.show\r\n  QOR.ObjectSub \"TimerS\", \"Tick\", 0\r\n  QOR.Timer(0).Interval = 5\r\nEnd Sub\r\n"
    "Sub Tick\r\n  n = n + 1\r\n  If n = 3 Then QOR.XEND\r\nEnd Sub\r\n";

TEST_F(Programs, ProgramRunsItsEventsUntilXend)
{
    const Finished finished = run(compile("ticking", kTicking), {});
    EXPECT_EQ(finished.status, 0) << finished.errors;
    EXPECT_EQ(finished.errors.find("ERROR"), std::string::npos) << finished.errors;
}

// Failures in MAIN, in the added code and in a bound statement: the box with
// what failed and where as its detail, the error and its line on standard
// error, a failure status.
TEST_F(Programs, FailingProgramsSayWhereAndExitWithFailure)
{
    const struct {
        const char *name;
        const char *source;
        const char *box; // as the terminal shows it, detail included
        const char *report;
    } cases[] = {
        {"main", "Sub MAIN\r\n  x = 1\r\n  y = x / 0\r\nEnd Sub\r\n",
         "ERROR: IN QOR CODE OR IN ACTIVEX OBJECTX\nDivision by zero\nLine 3: y = x / 0\n", "(3, 3) Division by zero\n  y = x / 0\n"},
        {"syntax", "Sub MAIN\r\n  If Then\r\nEnd Sub\r\n", "ERROR: IN QOR CODE OR IN ACTIVEX OBJECTX\nExpected expression\nLine 2: If Then\n",
         "(2, "},
        {"nomain", "Sub Other\r\nEnd Sub\r\n",
         "ERROR: IN QOR CODE OR IN ACTIVEX OBJECTX\nSub or Function not defined\nStatement: MAIN\n", "Sub or Function not defined"},
        {"event", "Sub MAIN\r\n  QOR.ObjectSub \"TimerS\", \"Missing\", 0\r\n  QOR.Timer(0).Interval = 5\r\nEnd Sub\r\n",
         "ERROR: IN QOR CODE OR IN ACTIVEX OBJECTX\nSub or Function not defined\nStatement: Missing\n",
         "(1, 1) Sub or Function not defined\nMissing\n"},
    };
    for (const auto &c : cases) {
        const std::string program = compile(c.name, c.source);
        const Finished finished = run(program, {});
        EXPECT_EQ(finished.status, 1) << c.name << finished.errors;
        EXPECT_NE(finished.errors.find(c.box), std::string::npos) << c.name << ": " << finished.errors;
        EXPECT_NE(finished.errors.find(program + "("), std::string::npos) << finished.errors;
        EXPECT_NE(finished.errors.find(c.report), std::string::npos) << c.name << ": " << finished.errors;
        EXPECT_EQ(finished.errors.find(kDamaged), std::string::npos) << finished.errors;
    }
}

TEST_F(Programs, XendInMainEndsBeforeTheEventLoop)
{
    const Finished finished =
        run(compile("quick", "Sub MAIN\r\n  QOR.XEND\r\n  MsgBox \"never\"\r\nEnd Sub\r\n"), {});
    EXPECT_EQ(finished.status, 0);
    EXPECT_EQ(finished.errors.find("never"), std::string::npos) << finished.errors;
}

// A program that shows nothing and never ends keeps running: `timeout` has to
// stop it (status 124).
TEST_F(Programs, ProgramWithoutWindowKeepsRunning)
{
    const std::string program = compile("quiet", "Sub MAIN\r\n  XB.Text = QOR.GetCode\r\nEnd Sub\r\n");
    const Finished finished = run("/usr/bin/timeout", {"0.5", program});
    EXPECT_EQ(finished.status, 124) << finished.errors;
}

// MsgBox and InputBox are the platform's boxes: here printed on standard error,
// the input box answered from standard input, the message box with its default
// button.
TEST_F(Programs, ScriptBoxesAreRealBoxes)
{
    const Finished finished = run(compile("boxes",
        "Sub MAIN\r\n  a = InputBox(\"Name?\", \"Ask\", \"x\")\r\n"
        "  If MsgBox(\"Hi \" & a, vbYesNo + vbQuestion + vbDefaultButton2, \"Greet\") = vbNo Then QOR.XEND\r\n"
        "  y = 1 / 0\r\nEnd Sub\r\n"), {}, "Ann\n");
    EXPECT_EQ(finished.status, 0) << finished.errors;
    EXPECT_NE(finished.errors.find("Hi Ann"), std::string::npos) << finished.errors;
}

// The objects a script creates by name are the engine's, so a compiled program
// (the static stub) has them as the console host does.
TEST_F(Programs, CompiledProgramsCreateTheEnginesObjects)
{
    const Finished finished = run(compile("objects",
        "Sub MAIN\r\n"
        "  Set l = CreateObject(\"System.Collections.ArrayList\") : l.Add \"b\" : l.Add \"a\" : l.Sort\r\n"
        "  Set s = CreateObject(\"ADODB.Stream\") : s.Open : s.Charset = \"utf-8\" : s.WriteText \"x\"\r\n"
        "  Set sh = CreateObject(\"WScript.Shell\")\r\n"
        "  Set n = CreateObject(\"WScript.Network\")\r\n"
        "  Set sb = CreateObject(\"System.Text.StringBuilder\") : sb.Append_3 \"built\"\r\n"
        "  MsgBox \"[\" & Join(l.ToArray(), \"\") & \" \" & s.Size & \" \" & sh.Run(\"sh -c \"\"exit 3\"\"\", 0, True) _\r\n"
        "    & \" \" & (n.UserName <> \"\") & \" \" & sb.ToString() & \"]\"\r\n"
        "  QOR.XEND\r\nEnd Sub\r\n"), {});
    EXPECT_EQ(finished.status, 0) << finished.errors;
    EXPECT_NE(finished.errors.find("[ab 4 3 True built]"), std::string::npos) << finished.errors;
}

// GetCode and XB's Text are the program's source, every character and every
// kind of line break as the file had them.
TEST_F(Programs, ProgramGetsItsOwnSourceBack)
{
    const std::string source =
        "Sub MAIN\r\n"
        "  c = Replace(Replace(QOR.GetCode, vbCr, \"<CR>\"), vbLf, \"<LF>\")\r\n"
        "  MsgBox \"{\" & Len(QOR.GetCode) & \" \" & (XB.Text = QOR.GetCode) & \" \" & c & \"}\"\r\n"
        "  QOR.XEND\r\n"
        "End Sub\r\n"
        "' a line ended by LF alone\n"
        "' one ended by CR alone\r"
        "' and a last one, with a tab\t\r\n";
    std::string escaped;
    for (char c : source)
        escaped += c == '\r' ? std::string("<CR>") : c == '\n' ? std::string("<LF>") : std::string(1, c);
    const Finished finished = run(compile("own", source), {});
    EXPECT_EQ(finished.status, 0) << finished.errors;
    const std::string shown = "{" + std::to_string(source.size()) + " True " + escaped + "}";
    EXPECT_NE(finished.errors.find(shown), std::string::npos) << shown << "\n" << finished.errors;
}

// Without a display, a compiled program and the editor say so in one line and
// how to run them headless, and fail; Qt aborted them with a core dump.
TEST_F(Programs, WithoutADisplayProgramsSaySoAndFail)
{
    const std::string program = compile("windowed", kProgram);
    const struct {
        const char *display; // nullptr: unset
        const char *says;
    } cases[] = {
        {nullptr, "no display found (DISPLAY and WAYLAND_DISPLAY are not set)"},
        {":4711", "the display could not be opened"},
    };
    for (const auto &c : cases) {
        for (const std::string &started : {program, build("QOR_SE")}) {
            const std::string name = fs::path(started).filename().string();
            const Finished finished = run(started, {}, "",
                {{"QT_QPA_PLATFORM", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"DISPLAY", c.display}, {"QOR_DIALOGS", nullptr}});
            EXPECT_EQ(finished.status, 1) << name << finished.errors;
            const std::string line =
                name + ": " + c.says + "; to run without one, start it with QT_QPA_PLATFORM=offscreen\n";
            ASSERT_GE(finished.errors.size(), line.size()) << name << finished.errors;
            // Qt may say first what it tried; the line is the last word.
            EXPECT_EQ(finished.errors.substr(finished.errors.size() - line.size()), line) << finished.errors;
            if (!c.display) {
                EXPECT_EQ(finished.errors, line);
            }
        }
    }
}

// The examples compile and run: each keeps running until it is stopped, without
// an error box.
TEST_F(Programs, ExamplesRun)
{
    for (const char *name : {"hello", "calculator", "filebrowser", "animation"}) {
        const std::string program =
            compile(name, readFile(std::string(QOR_EXAMPLES_DIR) + "/" + name + ".qor"));
        const Finished finished = run("/usr/bin/timeout", {"1", program});
        EXPECT_EQ(finished.status, 124) << name << ": " << finished.errors;
        EXPECT_EQ(finished.errors.find("ERROR"), std::string::npos) << name << ": " << finished.errors;
    }
}

