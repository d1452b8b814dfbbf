#include "decompiler.h"

#include "container/container.h"
#include "container/names.h"
#include "platform/atomicfile.h"
#include "platform/programinfo.h"
#include "platform/regularfile.h"
#include "platform/samefile.h"

#include <new>
#include <ostream>
#include <unistd.h>

namespace decompiler {

namespace {

using platform::Button;
using platform::Buttons;
using platform::Icon;

const char *const kTitle = "QOR DeCompiler";
const char *const kPrompt = "Enter QOR Program FileName:";
const char *const kErrorTitle = "ERROR:";
const char *const kUnreadable = "ERROR!!!";
const char *const kNotAProgram = "This Is Not Win32 QOR Program!!!";
const char *const kLineEnd = "\r\n";

const char *const kUsage = "Usage: QOR_DC\n"
                           "Asks for a compiled QOR program and writes its source (NAME.QOR) and its\n"
                           "encoded form (NAME_BIN.TXT) beside it, NAME being the program's path less\n"
                           "its last four characters.\n";

// The program must be a regular file that opens and holds at least one byte.
bool holdsSomething(const std::string &path)
{
    const platform::RegularFile file(path);
    char first = 0;
    return file.isOpen() && ::read(file.descriptor(), &first, 1) == 1;
}

int fail(platform::Dialogs &dialogs, const std::string &text)
{
    dialogs.messageBox(text, kErrorTitle, Buttons::Ok, Icon::Critical);
    return kFailure;
}

} // namespace

int run(const std::vector<std::string> &arguments, Environment &environment)
{
    if (!arguments.empty() && platform::answerInformationRequest(arguments.front(), kTitle, kUsage, environment.out))
        return kSuccess;

    platform::Dialogs &dialogs = environment.dialogs;
    if (dialogs.messageBox(platform::openingQuestion(kTitle), kTitle, Buttons::YesNo, Icon::Question) != Button::Yes)
        return kSuccess;

    const std::optional<std::string> program = dialogs.inputBox(kPrompt, kTitle, environment.ownFolder + "/");
    if (!program || program->empty())
        return kSuccess;

    if (!holdsSomething(*program))
        return fail(dialogs, kUnreadable);
    const std::optional<std::string> text = container::tryReadWholeFile(*program);
    if (!text)
        return fail(dialogs, kUnreadable);
    const std::optional<std::string_view> payload = container::findPayload(*text);
    if (!payload)
        return fail(dialogs, kNotAProgram);
    std::string source;
    try {
        source = container::fromBinaryDigits(*payload);
    } catch (const std::bad_alloc &) {
        return fail(dialogs, kUnreadable); // a program this large cannot be taken apart here
    }

    // A path too short to drop four characters from names no output files.
    const std::optional<std::string> sourceFile = container::derivedName(*program, container::kSourceEnding);
    const std::optional<std::string> payloadFile = container::derivedName(*program, container::kPayloadEnding);
    if (!sourceFile || !payloadFile)
        return fail(dialogs, kUnreadable);
    // A program named like its own output (NAME.QOR) would be replaced by its
    // source and lost.
    for (const std::string *output : {&*sourceFile, &*payloadFile}) {
        if (platform::isSameFile(*output, *program))
            return fail(dialogs, "ERROR: " + *output + " Is The QOR Program Itself, Nothing Written!!!");
    }

    // Written in pieces: the payload can be nearly as large as the program, and
    // a copy of it with the line ending would double the memory a run takes.
    const platform::WriteResult sourceWritten = platform::writeFileAtomically(*sourceFile, {source, kLineEnd});
    if (!sourceWritten)
        return fail(dialogs, "ERROR: " + sourceWritten.error + "!!!");
    const platform::WriteResult payloadWritten = platform::writeFileAtomically(*payloadFile, {*payload, kLineEnd});
    if (!payloadWritten)
        return fail(dialogs, "ERROR: " + payloadWritten.error + "!!!");

    dialogs.messageBox(std::string("Following Files Are Be Created:\r\n") + *sourceFile + " - Is SOURCE\r\n"
                           + *payloadFile + " - Is BIN SOURCE\r\n" + platform::kCredit,
                       kTitle, Buttons::Ok, Icon::Exclamation);
    return kSuccess;
}

} // namespace decompiler
