#include "compilerfixture.h"

#include <unistd.h>

#include "container/container.h"

using platform::Button;
using platform::Buttons;
using platform::Icon;
using platform::inputShown;
using platform::messageShown;
using platform::ShownBox;

namespace {

const ShownBox kQuestion = messageShown("QOR Compiler v. 1.5 PRO BIN ENX\r\n"
                                        "Written by the QOR toolchain authors\r\n"
                                        "RUN QOR Compiler?",
                                        "QOR", Buttons::YesNo, Icon::Question);
const ShownBox kBadSource = messageShown("ERROR: SOURCE File have Valid CODE!!!", "QOR", Buttons::Ok, Icon::Critical);

ShownBox sourceBox(const std::string &folder)
{
    return inputShown("Enter QOR Source, .qor or .txt or another QOR File:", "QOR_Compiler", folder + "/");
}

ShownBox destinationBox(const std::string &proposed)
{
    return inputShown("Enter Destination File:", "QOR_Compiler", proposed);
}

ShownBox createdBox(const std::string &destination)
{
    return messageShown(destination + " -File Created!!!", "QOR", Buttons::Ok, Icon::Exclamation);
}

std::string describeAll(const std::vector<ShownBox> &boxes)
{
    std::string text;
    for (const ShownBox &box : boxes)
        text += platform::describe(box) + "\n";
    return text;
}

} // namespace

TEST_F(CompilerRun, InteractiveCompileShowsEveryBoxInOrder)
{
    const std::string source = work("demo.qor");
    put(source, " Sub MAIN\r\nEnd Sub ");
    m_dialogs.queueButton(Button::Yes);
    m_dialogs.queueAnswer(source);
    m_dialogs.queueAnswer(work("demo.EXE"));

    EXPECT_EQ(compile({}), compiler::kSuccess);
    const std::vector<ShownBox> expected = {kQuestion, sourceBox(bin()), destinationBox(work("demo.EXE")),
                                            createdBox(work("demo.EXE"))};
    EXPECT_EQ(m_dialogs.shown(), expected) << describeAll(m_dialogs.shown());
    EXPECT_EQ(contents(work("demo.EXE")),
              kStubImage + container::containerMarker() + container::toBinaryDigits("Sub MAIN\r\nEnd Sub"));
    EXPECT_TRUE(executable(work("demo.EXE")));
}

TEST_F(CompilerRun, InteractiveDestinationIsWhateverTheUserTyped)
{
    put(work("demo.qor"), "A");
    m_dialogs.queueButton(Button::Yes);
    m_dialogs.queueAnswer(work("demo.qor"));
    m_dialogs.queueAnswer(work("elsewhere"));
    EXPECT_EQ(compile({""}), compiler::kSuccess); // an empty argument asks too
    EXPECT_EQ(contents(work("elsewhere")), kStubImage + container::containerMarker() + "01000001");
    EXPECT_EQ(m_dialogs.shown().back(), createdBox(work("elsewhere")));
}

// Code the program cannot run is compiled all the same, after one warning box
// that lists what is wrong.
TEST_F(CompilerRun, InteractiveWarnsOfCodeThatCannotRun)
{
    const struct {
        const char *name;
        std::string code;
        std::string warning;
    } cases[] = {
        {"syntax errors", "Sub MAIN\r\nx = (1 +\r\nIf Then\r\nEnd Sub",
         work("demo.qor") + "(2, 9) Expected expression\r\n" + work("demo.qor") + "(3, 4) Expected expression"},
        {"no Sub MAIN", "Sub Other\r\nEnd Sub", work("demo.qor") + ": there is no Sub MAIN, which a program runs first"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        put(work("demo.qor"), c.code);
        platform::ScriptedDialogs dialogs;
        dialogs.queueButton(Button::Yes);
        dialogs.queueAnswer(work("demo.qor"));
        dialogs.queueAnswer(work("demo.EXE"));
        compiler::Environment environment{bin(), dialogs, m_out, m_errors};
        EXPECT_EQ(compiler::run({}, environment), compiler::kSuccess);
        const std::vector<ShownBox> expected = {
            kQuestion, sourceBox(bin()), destinationBox(work("demo.EXE")),
            messageShown("The program was written, but it will fail when it starts:\r\n" + c.warning, "QOR",
                         Buttons::Ok, Icon::Exclamation),
            createdBox(work("demo.EXE"))};
        EXPECT_EQ(dialogs.shown(), expected) << describeAll(dialogs.shown());
        EXPECT_EQ(contents(work("demo.EXE")), kStubImage + container::containerMarker() + container::toBinaryDigits(c.code));
    }
    EXPECT_EQ(m_errors.str(), "");
}

// Each way of stopping early: the boxes shown up to there and nothing written.
TEST_F(CompilerRun, InteractiveEarlyEnds)
{
    put(work("demo.qor"), "A");
    const struct {
        const char *name;
        std::vector<Button> buttons;
        std::vector<std::optional<std::string>> answers;
        size_t boxes;
        int status;
    } cases[] = {
        {"No", {Button::No}, {}, 1, compiler::kSuccess},
        {"source cancelled", {Button::Yes}, {std::nullopt}, 2, compiler::kSuccess},
        {"source empty", {Button::Yes}, {""}, 2, compiler::kSuccess},
        {"source too short for a proposal", {Button::Yes}, {"a.q"}, 2, compiler::kSuccess},
        {"destination cancelled", {Button::Yes}, {work("demo.qor"), std::nullopt}, 3, compiler::kSuccess},
        {"destination empty", {Button::Yes}, {work("demo.qor"), ""}, 3, compiler::kSuccess},
        {"missing source", {Button::Yes}, {work("gone.qor"), work("demo.EXE")}, 4, compiler::kFailure},
        {"source is a folder", {Button::Yes}, {work(""), work("demo.EXE")}, 4, compiler::kFailure},
        {"source is a named pipe", {Button::Yes}, {work("pipe.qor"), work("demo.EXE")}, 4, compiler::kFailure},
        {"source is a device", {Button::Yes}, {"/dev/zero", work("demo.EXE")}, 4, compiler::kFailure},
    };
    // Opening a pipe nobody writes to would block for good; the alarm ends a
    // run that does.
    ASSERT_EQ(::mkfifo(work("pipe.qor").c_str(), 0600), 0);
    ::alarm(30);
    for (const auto &c : cases) {
        platform::ScriptedDialogs dialogs;
        for (Button button : c.buttons)
            dialogs.queueButton(button);
        for (const auto &answer : c.answers)
            dialogs.queueAnswer(answer);
        compiler::Environment environment{bin(), dialogs, m_out, m_errors};
        EXPECT_EQ(compiler::run({}, environment), c.status) << c.name;
        ASSERT_EQ(dialogs.shown().size(), c.boxes) << c.name << "\n" << describeAll(dialogs.shown());
        EXPECT_EQ(dialogs.shown()[0], kQuestion);
        if (c.boxes > 1) {
            EXPECT_EQ(dialogs.shown()[1], sourceBox(bin())) << c.name;
        }
        if (c.boxes > 2) {
            EXPECT_EQ(dialogs.shown()[2].kind, ShownBox::Kind::Input) << c.name;
        }
        if (c.status == compiler::kFailure) {
            EXPECT_EQ(dialogs.shown()[3], kBadSource) << c.name;
        }
        EXPECT_FALSE(exists(work("demo.EXE"))) << c.name;
    }
    ::alarm(0);
    EXPECT_EQ(m_errors.str(), "");
}

// The proposal is made from the path as typed, not upper-cased, and always
// loses four characters.
TEST_F(CompilerRun, InteractiveProposalDropsFourCharacters)
{
    const struct {
        std::string typed;
        std::string proposed;
    } cases[] = {
        {"/home/me/demo.qor", "/home/me/demo.EXE"},
        {"/home/me/DEMO", "/home/me/.EXE"},
        {"abcd", ".EXE"},
    };
    for (const auto &c : cases) {
        platform::ScriptedDialogs dialogs;
        dialogs.queueButton(Button::Yes);
        dialogs.queueAnswer(c.typed);
        compiler::Environment environment{bin(), dialogs, m_out, m_errors};
        compiler::run({}, environment);
        ASSERT_EQ(dialogs.shown().size(), 3u) << c.typed;
        EXPECT_EQ(dialogs.shown()[2], destinationBox(c.proposed));
    }
}

TEST_F(CompilerRun, InteractiveFailuresAfterTheChecksAreShownNotHidden)
{
    put(work("demo.qor"), "A");
    put(work("old.EXE"), "Sub MAIN");
    const struct {
        const char *name;
        std::string destination;
        bool removeStub;
        std::string says;
    } cases[] = {
        {"no stub", work("demo.EXE"), true, "link.lkx"},
        {"destination is the source", work("demo.qor"), false, "it is the source file"},
        {"destination in a missing folder", work("nowhere/demo.EXE"), false, "Cannot write"},
    };
    for (const auto &c : cases) {
        if (c.removeStub)
            std::filesystem::remove(bin() + "/link.lkx");
        else
            put(bin() + "/link.lkx", kStubFile);
        platform::ScriptedDialogs dialogs;
        dialogs.queueButton(Button::Yes);
        dialogs.queueAnswer(work("demo.qor"));
        dialogs.queueAnswer(c.destination);
        compiler::Environment environment{bin(), dialogs, m_out, m_errors};
        EXPECT_EQ(compiler::run({}, environment), compiler::kFailure) << c.name;
        ASSERT_EQ(dialogs.shown().size(), 4u) << c.name;
        const ShownBox &error = dialogs.shown()[3];
        EXPECT_EQ(error.title, "ERROR:");
        EXPECT_EQ(error.icon, Icon::Critical);
        EXPECT_EQ(error.buttons, Buttons::Ok);
        EXPECT_EQ(error.text.rfind("ERROR: ", 0), 0u) << error.text;
        EXPECT_NE(error.text.find(c.says), std::string::npos) << error.text;
    }
    EXPECT_EQ(contents(work("demo.qor")), "A");
    EXPECT_FALSE(exists(work("demo.EXE")));
}
