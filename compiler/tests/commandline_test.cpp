#include "compilerfixture.h"

#include "container/container.h"

#include <fcntl.h>
#include <functional>
#include <unistd.h>

using testsupport::allByteValues;

// The output is exactly the trimmed stub, the marker and the digits of the
// trimmed source, executable, and nothing is shown.
TEST_F(CompilerRun, CommandLineWritesTheContainerExactly)
{
    // Longer than the pieces the digits are written in, and not a multiple.
    std::string manyPieces;
    while (manyPieces.size() < 200001)
        manyPieces += allByteValues();
    manyPieces.resize(200001);
    const struct {
        std::string source;
        std::string compiled;
    } cases[] = {
        {"Sub MAIN\r\nQOR.show\r\nEnd Sub\r\n", "Sub MAIN\r\nQOR.show\r\nEnd Sub\r\n"},
        {allByteValues(), allByteValues()}, // byte 32 is inside, so nothing is trimmed
        {"  \tSub MAIN  ", "\tSub MAIN"},
        {"", ""},
        {"     ", ""},
        {"  " + manyPieces + "x  ", manyPieces + "x"},
    };
    for (const auto &c : cases) {
        const std::string source = work("demo.qor");
        put(source, c.source);
        ASSERT_EQ(compile({source}), compiler::kSuccess) << m_errors.str();
        const std::string program = work("demo.EXE");
        EXPECT_EQ(contents(program), kStubImage + container::containerMarker() + container::toBinaryDigits(c.compiled));
        EXPECT_TRUE(executable(program));
    }
    EXPECT_TRUE(m_dialogs.shown().empty());
    // Not one of these is a program: standard error has the check's warnings
    // about the source and nothing else.
    std::istringstream warnings(m_errors.str());
    for (std::string line; std::getline(warnings, line);)
        EXPECT_EQ(line.rfind(work("demo.qor"), 0), 0u) << line;
}

// Code the program cannot run is compiled all the same; standard error says
// what is wrong, where, and the run succeeds.
TEST_F(CompilerRun, CommandLineWarnsOfCodeThatCannotRun)
{
    const std::string source = work("demo.qor");
    const std::string code = "Sub MAIN\r\n  x = (1 +\r\nEnd Sub\r\nSub Other(\r\nEnd Sub";
    put(source, code);
    EXPECT_EQ(compile({source}), compiler::kSuccess);
    EXPECT_EQ(m_errors.str(), source + "(2, 11) Expected expression\n" + source + "(4, 11) Expected identifier\n");
    EXPECT_EQ(contents(work("demo.EXE")), kStubImage + container::containerMarker() + container::toBinaryDigits(code));
    EXPECT_TRUE(m_dialogs.shown().empty());
}

// Paths are taken as given: quotes go only when they surround the path, the
// case stays, and the last four characters are dropped whatever they are.
TEST_F(CompilerRun, CommandLinePathIsTakenAsGiven)
{
    const struct {
        std::string file;     // created in work/
        std::string argument; // relative to work/, quoted as shown
        std::string program;  // expected in work/
    } cases[] = {
        {"lower.qor", "lower.qor", "lower.EXE"},
        {"quoted.qor", "\"quoted.qor\"", "quoted.EXE"},
        {"Mixed Case.txt", "Mixed Case.txt", "Mixed Case.EXE"},
        {"DEMO", "DEMO", ".EXE"},
        {"\"half.qor", "\"half.qor", "\"half.EXE"},
        {"ab.\u20ac\u20ac", "ab.\u20ac\u20ac", "a.EXE"}, // characters, not bytes
    };
    for (const auto &c : cases) {
        put(work(c.file), "x");
        const std::string argument = c.argument.front() == '"' && c.argument.back() == '"'
            ? "\"" + work(c.argument.substr(1))
            : work(c.argument);
        ASSERT_EQ(compile({argument, "ignored extra argument"}), compiler::kSuccess) << c.file << m_errors.str();
        EXPECT_TRUE(exists(work(c.program))) << c.file;
    }
}

TEST_F(CompilerRun, CommandLineFailuresWriteNothingAndSayWhy)
{
    put(work("demo.qor"), "Sub MAIN\r\nEnd Sub");
    put(work("same.EXE"), "Sub MAIN");
    const struct {
        std::string argument;
        std::string stub; // what link.lkx holds; "-" for no stub at all
        std::string says;
        std::string unwritten;
    } cases[] = {
        {work("missing.qor"), kStubFile, "No such file or directory", work("missing.EXE")},
        {work("demo.qor"), "-", "link.lkx", work("demo.EXE")},
        {work("demo.qor"), "    ", "empty", work("demo.EXE")},
        {"a.q", kStubFile, "four characters", ""},
    };
    for (const auto &c : cases) {
        if (c.stub == "-")
            std::filesystem::remove(bin() + "/link.lkx");
        else
            put(bin() + "/link.lkx", c.stub);
        m_errors.str("");
        EXPECT_EQ(compile({c.argument}), compiler::kFailure) << c.argument;
        EXPECT_NE(m_errors.str().find(c.says), std::string::npos) << m_errors.str();
        if (!c.unwritten.empty()) {
            EXPECT_FALSE(exists(c.unwritten));
        }
    }

    // A source whose program name is its own name is not overwritten.
    put(bin() + "/link.lkx", kStubFile);
    m_errors.str("");
    EXPECT_EQ(compile({work("same.EXE")}), compiler::kFailure);
    EXPECT_EQ(contents(work("same.EXE")), "Sub MAIN");
    EXPECT_NE(m_errors.str().find("source file"), std::string::npos) << m_errors.str();

    // A folder is not a source.
    std::filesystem::create_directories(work("folder.qor"));
    EXPECT_EQ(compile({work("folder.qor")}), compiler::kFailure);
    EXPECT_FALSE(exists(work("folder.EXE")));
    EXPECT_TRUE(m_dialogs.shown().empty());
}

// Only whole regular files are read: a named pipe or a device as the source or
// the stub is refused before it is opened (a pipe would block, a device never
// ends), and so are a source too large to hold and a stub that is no whole
// executable image. Each says why and writes nothing.
TEST_F(CompilerRun, InputsThatCannotMakeAProgramAreRefused)
{
    const std::string stub = bin() + "/link.lkx";
    const std::string good = work("good.qor");
    put(good, "Sub MAIN\r\nEnd Sub");
    ASSERT_EQ(::mkfifo(work("pipe.qor").c_str(), 0600), 0);
    const int huge = ::open(work("huge.qor").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_EQ(::ftruncate(huge, off_t(1) << 40), 0) << "a sparse file of a terabyte";
    ::close(huge);
    const struct {
        const char *name;
        std::string source;
        std::function<void()> makeStub;
        std::string says;
        std::string unwritten;
    } cases[] = {
        {"named pipe as source", work("pipe.qor"), [] {}, "\"" + work("pipe.qor") + "\": it is not a regular file",
         work("pipe.EXE")},
        {"device as source", "/dev/zero", [] {}, "\"/dev/zero\": it is not a regular file", "/dev/zero.EXE"},
        {"source larger than memory", work("huge.qor"), [] {}, "too large to be held in memory", work("huge.EXE")},
        {"named pipe as stub", good,
         [&] {
             std::filesystem::remove(stub);
             ASSERT_EQ(::mkfifo(stub.c_str(), 0600), 0);
         },
         "stub file \"" + stub + "\": it is not a regular file", work("good.EXE")},
        {"stub cut to half", good, [&] { put(stub, kStubImage.substr(0, kStubImage.size() / 2)); }, "cut short",
         work("good.EXE")},
        {"stub that is no program", good, [&] { put(stub, "#!/bin/sh\nexit 0\n"); }, "not an executable image",
         work("good.EXE")},
    };
    ::alarm(30); // a blocked open would hang: end the run instead
    for (const auto &c : cases) {
        std::filesystem::remove(stub);
        put(stub, kStubFile);
        c.makeStub();
        m_errors.str("");
        EXPECT_EQ(compile({c.source}), compiler::kFailure) << c.name;
        EXPECT_NE(m_errors.str().find(c.says), std::string::npos) << c.name << ": " << m_errors.str();
        EXPECT_FALSE(exists(c.unwritten)) << c.name;
    }
    ::alarm(0);
}

TEST_F(CompilerRun, ExistingProgramIsReplacedNotExtended)
{
    put(work("demo.qor"), "A");
    put(work("demo.EXE"), std::string(10000, 'z'));
    ASSERT_EQ(compile({work("demo.qor")}), compiler::kSuccess);
    EXPECT_EQ(contents(work("demo.EXE")), kStubImage + container::containerMarker() + "01000001");
}

TEST_F(CompilerRun, HelpAndVersionPrintAndDoNothingElse)
{
    EXPECT_EQ(compile({"--help"}), compiler::kSuccess);
    EXPECT_NE(m_out.str().find("Usage: QOR [SOURCE]"), std::string::npos);
    EXPECT_EQ(compile({"--version"}), compiler::kSuccess);
    EXPECT_NE(m_out.str().find("1.5"), std::string::npos);
    EXPECT_TRUE(m_dialogs.shown().empty());
}
