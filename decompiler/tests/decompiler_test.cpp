#include "decompilerfixture.h"

#include "container/container.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::Button;
using platform::Buttons;
using platform::Icon;
using platform::inputShown;
using platform::messageShown;
using platform::ShownBox;

namespace {

const ShownBox kQuestion = messageShown("QOR DeCompiler v. 1.5 PRO BIN ENX\r\n"
                                        "Written by the QOR toolchain authors\r\n"
                                        "RUN QOR DeCompiler?",
                                        "QOR DeCompiler", Buttons::YesNo, Icon::Question);
const ShownBox kPrompt = inputShown("Enter QOR Program FileName:", "QOR DeCompiler", "/opt/qor/bin/");
const ShownBox kUnreadable = messageShown("ERROR!!!", "ERROR:", Buttons::Ok, Icon::Critical);
const ShownBox kNotAProgram = messageShown("This Is Not Win32 QOR Program!!!", "ERROR:", Buttons::Ok, Icon::Critical);

ShownBox createdBox(const std::string &base)
{
    return messageShown("Following Files Are Be Created:\r\n" + base + ".QOR - Is SOURCE\r\n" + base
                            + "_BIN.TXT - Is BIN SOURCE\r\nWritten by the QOR toolchain authors",
                        "QOR DeCompiler", Buttons::Ok, Icon::Exclamation);
}

ShownBox replaceQuestion(const std::string &file)
{
    return messageShown(file + " Already Exists And Differs From The Decompiled File.\r\nReplace It?", "QOR DeCompiler",
                        Buttons::YesNo, Icon::Question, platform::DefaultButton::Second);
}

} // namespace

TEST_F(DecompilerRun, WritesSourceAndPayloadBesideTheProgram)
{
    const std::string program = path("demo.EXE");
    put(program, container::buildContainer("STUB", "Sub MAIN\r\nEnd Sub"));
    put(path("demo.QOR"), std::string(5000, 'o')); // replaced, not extended

    EXPECT_EQ(decompile(program, {Button::Yes}), decompiler::kSuccess);
    const std::vector<ShownBox> expected = {kQuestion, kPrompt, replaceQuestion(path("demo.QOR")),
                                            createdBox(path("demo"))};
    EXPECT_EQ(m_dialogs.shown(), expected);
    EXPECT_EQ(contents(path("demo.QOR")), "Sub MAIN\r\nEnd Sub\r\n");
    EXPECT_EQ(contents(path("demo_BIN.TXT")), container::toBinaryDigits("Sub MAIN\r\nEnd Sub") + "\r\n");
}

// The payload file holds exactly what follows the first tag, whatever it is.
TEST_F(DecompilerRun, PayloadIsEverythingAfterTheFirstTag)
{
    const struct {
        std::string program;
        std::string source;
        std::string payload;
    } cases[] = {
        {container::buildContainer("STUB", ""), "", ""},
        {container::buildContainer("STUB", "A") + "01000010", "AB", "0100000101000010"},
        {container::buildContainer("STUB", "A") + "x<QORSOURCE>", std::string("A\0\0", 3), "01000001x<QORSOURCE>"},
        {container::buildContainer("STUB", "A") + "  ", "A", "01000001"}, // trailing spaces are trimmed on reading
    };
    for (const auto &c : cases) {
        put(path("p.EXE"), c.program);
        std::filesystem::remove(path("p.QOR"));
        std::filesystem::remove(path("p_BIN.TXT"));
        ASSERT_EQ(decompile(path("p.EXE")), decompiler::kSuccess);
        EXPECT_EQ(contents(path("p.QOR")), c.source + "\r\n");
        EXPECT_EQ(contents(path("p_BIN.TXT")), c.payload + "\r\n");
    }
}

// The program is read in pieces of 64 KB: a tag, a group of digits or a bad
// group across two pieces reads as it would in one text.
TEST_F(DecompilerRun, LargeProgramsReadAsOneText)
{
    std::string source;
    for (int i = 0; source.size() < 300000; ++i)
        source += char(i * 7);
    const std::string junkTail = "99999999" "0100"; // a group worth too much, then a short one
    const struct {
        const char *what;
        size_t stubSize;
    } cases[] = {
        {"the tag across the first two pieces", 65536 - 45},
        {"the digits' groups across every piece", 65536 - 53},
        {"a stub larger than a piece", 3 * 65536 + 1},
    };
    for (const auto &c : cases) {
        std::string stub(c.stubSize, 's');
        const std::string payload = container::toBinaryDigits(source) + junkTail;
        put(path("big.EXE"), container::buildContainer(stub, "") + payload);
        std::filesystem::remove(path("big.QOR"));
        std::filesystem::remove(path("big_BIN.TXT"));
        ASSERT_EQ(decompile(path("big.EXE")), decompiler::kSuccess) << c.what;
        EXPECT_TRUE(contents(path("big.QOR")) == container::fromBinaryDigits(payload) + "\r\n") << c.what;
        EXPECT_TRUE(contents(path("big_BIN.TXT")) == payload + "\r\n") << c.what;
        // Decompiled again, the same outputs are replaced without a question.
        ASSERT_EQ(decompile(path("big.EXE")), decompiler::kSuccess) << c.what;
        const std::vector<ShownBox> expected = {kQuestion, kPrompt, createdBox(path("big"))};
        EXPECT_EQ(m_dialogs.shown(), expected) << c.what;
    }
}

TEST_F(DecompilerRun, OutputNamesAlwaysDropFourCharacters)
{
    put(path("DEMO"), container::buildContainer("STUB", "x"));
    EXPECT_EQ(decompile(path("DEMO")), decompiler::kSuccess);
    EXPECT_EQ(contents(path(".QOR")), "x\r\n");
    EXPECT_EQ(contents(path("_BIN.TXT")), "01111000\r\n");
    EXPECT_EQ(m_dialogs.shown().back(), createdBox(path("")));
}

TEST_F(DecompilerRun, EarlyEndsShowNothingMoreAndWriteNothing)
{
    const struct {
        const char *name;
        Button answer;
        std::optional<std::string> path;
        size_t boxes;
    } cases[] = {
        {"No", Button::No, std::nullopt, 1},
        {"Cancel", Button::Yes, std::nullopt, 2},
        {"empty path", Button::Yes, "", 2},
    };
    for (const auto &c : cases) {
        platform::ScriptedDialogs dialogs;
        dialogs.queueButton(c.answer);
        dialogs.queueAnswer(c.path);
        decompiler::Environment environment{"/opt/qor/bin", dialogs, m_out};
        EXPECT_EQ(decompiler::run({}, environment), decompiler::kSuccess) << c.name;
        ASSERT_EQ(dialogs.shown().size(), c.boxes) << c.name;
        EXPECT_EQ(dialogs.shown()[0], kQuestion);
        if (c.boxes > 1) {
            EXPECT_EQ(dialogs.shown()[1], kPrompt);
        }
    }
    EXPECT_EQ(entries(), 0u);
}

TEST_F(DecompilerRun, FilesThatAreNoProgramsAreRefused)
{
    put(path("empty.EXE"), "");
    put(path("stub.EXE"), "\x7f" "ELF and no tag at all");
    put(path("lower.EXE"), "STUB<qorsource>01000001");
    std::filesystem::create_directories(path("folder.EXE"));
    ASSERT_EQ(::mkfifo(path("pipe.EXE").c_str(), 0600), 0);
    const int huge = ::open(path("huge.EXE").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_EQ(::ftruncate(huge, off_t(1) << 40), 0) << "a sparse file of a terabyte";
    ::close(huge);
    const struct {
        std::string program;
        ShownBox box;
    } cases[] = {
        {path("missing.EXE"), kUnreadable},
        {path("empty.EXE"), kUnreadable},
        {path("folder.EXE"), kUnreadable},
        {path("pipe.EXE"), kUnreadable}, // refused before opening, which would block
        {"/dev/urandom", kUnreadable},
        {"/dev/zero", kUnreadable},
        {path("huge.EXE"), kUnreadable}, // larger than memory
        {path("stub.EXE"), kNotAProgram},
        {path("lower.EXE"), kNotAProgram},
    };
    ::alarm(30); // a blocked open or an endless read would hang: end the run instead
    for (const auto &c : cases) {
        EXPECT_EQ(decompile(c.program), decompiler::kFailure) << c.program;
        const std::vector<ShownBox> expected = {kQuestion, kPrompt, c.box};
        EXPECT_EQ(m_dialogs.shown(), expected) << c.program;
    }
    ::alarm(0);
    EXPECT_EQ(entries(), 6u); // nothing written
}

// A program whose name ends in ".QOR" would be replaced by its own source.
TEST_F(DecompilerRun, NeverWritesOverTheProgram)
{
    const std::string program = container::buildContainer("STUB", "Sub MAIN");
    put(path("demo.QOR"), program);
    EXPECT_EQ(decompile(path("demo.QOR")), decompiler::kFailure);
    ASSERT_EQ(m_dialogs.shown().size(), 3u);
    const ShownBox &refusal = m_dialogs.shown()[2];
    EXPECT_EQ(refusal.title, "ERROR:");
    EXPECT_EQ(refusal.icon, Icon::Critical);
    EXPECT_NE(refusal.text.find(path("demo.QOR")), std::string::npos) << refusal.text;
    EXPECT_EQ(contents(path("demo.QOR")), program);
    EXPECT_FALSE(exists(path("demo_BIN.TXT")));
}

TEST_F(DecompilerRun, AFailedWriteIsReportedNotCelebrated)
{
    const std::string program = path("demo.EXE");
    put(program, container::buildContainer("STUB", "x"));
    std::filesystem::create_directories(path("demo_BIN.TXT/in the way"));
    EXPECT_EQ(decompile(program), decompiler::kFailure);
    ASSERT_EQ(m_dialogs.shown().size(), 3u);
    EXPECT_EQ(m_dialogs.shown()[2].title, "ERROR:");
    EXPECT_NE(m_dialogs.shown()[2].text.find("demo_BIN.TXT"), std::string::npos);
}

// An output that exists with other bytes (the source edited since it was
// compiled) is replaced only after a Yes; the same bytes are replaced without a
// question. The closing box lists what was written.
TEST_F(DecompilerRun, AsksBeforeReplacingAnOutputThatDiffers)
{
    const std::string source = "Sub MAIN\r\nEnd Sub";
    const std::string sourceFile = source + "\r\n";
    const std::string payloadFile = container::toBinaryDigits(source) + "\r\n";
    std::string sameSize = sourceFile;
    sameSize[3] = 'X';
    const std::string kSource = "demo.QOR";
    const std::string kPayload = "demo_BIN.TXT";
    const struct {
        const char *name;
        std::optional<std::string> sourceBefore; // nothing: no such file
        std::optional<std::string> payloadBefore;
        std::vector<Button> replies;
        std::vector<std::string> asked;   // files named by a question, in order
        std::vector<std::string> written; // files listed as created, in order
    } cases[] = {
        {"edited, Yes", "Sub MAIN\r\n  edited\r\nEnd Sub\r\n", std::nullopt, {Button::Yes}, {kSource},
         {kSource, kPayload}},
        {"edited, No", "Sub MAIN\r\n  edited\r\nEnd Sub\r\n", std::nullopt, {Button::No}, {kSource}, {kPayload}},
        {"no answer keeps it", "edited", std::nullopt, {}, {kSource}, {kPayload}},
        {"same bytes", sourceFile, payloadFile, {}, {}, {kSource, kPayload}},
        {"same size, other bytes", sameSize, payloadFile, {Button::No}, {kSource}, {kPayload}},
        {"the new bytes and more", sourceFile + "x", payloadFile.substr(1), {Button::Yes, Button::No},
         {kSource, kPayload}, {kSource}},
        {"both kept", "", "0", {Button::No, Button::No}, {kSource, kPayload}, {}},
    };
    const std::string program = path("demo.EXE");
    put(program, container::buildContainer("STUB", source));
    for (const auto &c : cases) {
        std::filesystem::remove(path(kSource));
        std::filesystem::remove(path(kPayload));
        if (c.sourceBefore)
            put(path(kSource), *c.sourceBefore);
        if (c.payloadBefore)
            put(path(kPayload), *c.payloadBefore);
        EXPECT_EQ(decompile(program, c.replies), decompiler::kSuccess) << c.name;

        std::vector<ShownBox> expected = {kQuestion, kPrompt};
        for (const std::string &file : c.asked)
            expected.push_back(replaceQuestion(path(file)));
        if (!c.written.empty()) {
            std::string listed = "Following Files Are Be Created:\r\n";
            for (const std::string &file : c.written)
                listed += path(file) + (file == kSource ? " - Is SOURCE\r\n" : " - Is BIN SOURCE\r\n");
            expected.push_back(messageShown(listed + "Written by the QOR toolchain authors", "QOR DeCompiler",
                                            Buttons::Ok, Icon::Exclamation));
        }
        EXPECT_EQ(m_dialogs.shown(), expected) << c.name;

        const auto written = [&](const std::string &file) {
            return std::find(c.written.begin(), c.written.end(), file) != c.written.end();
        };
        EXPECT_EQ(contents(path(kSource)), written(kSource) ? sourceFile : c.sourceBefore.value_or("")) << c.name;
        EXPECT_EQ(contents(path(kPayload)), written(kPayload) ? payloadFile : c.payloadBefore.value_or("")) << c.name;
    }
}
