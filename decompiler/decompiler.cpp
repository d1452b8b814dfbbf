#include "decompiler.h"

#include "container/container.h"
#include "container/names.h"
#include "container/trimmedfile.h"
#include "platform/atomicfile.h"
#include "platform/programinfo.h"
#include "platform/regularfile.h"
#include "platform/samefile.h"

#include <ostream>
#include <sys/stat.h>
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

// An output that exists with other contents may hold what the user changed
// since (the source edited after it was compiled): it is replaced only when the
// user says so, and the answer that keeps it is the one Enter gives. The same
// contents are replaced without a question.
bool mayReplace(platform::Dialogs &dialogs, const std::string &path, const platform::ContentSource &contents)
{
    // A folder in the way is not asked about: writing fails and says so.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode) || platform::fileHolds(path, contents))
        return true;
    return dialogs.messageBox(path + " Already Exists And Differs From The Decompiled File.\r\nReplace It?", kTitle,
                              Buttons::YesNo, Icon::Question, platform::DefaultButton::Second)
        == Button::Yes;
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
    // The program is read in pieces, once to find its payload and again for
    // each output as it is compared and written: the payload is eight bytes
    // per source byte, and neither it nor the source is ever held whole.
    const container::TrimmedFile file(*program);
    if (!file)
        return fail(dialogs, kUnreadable);
    const std::optional<size_t> tag = file.find(container::payloadTag());
    if (!file.readError())
        return fail(dialogs, kUnreadable);
    if (!tag)
        return fail(dialogs, kNotAProgram);
    const size_t payloadAt = *tag + container::kTagSize;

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

    // The decoded source, then the payload as the program holds it, each
    // followed by CR LF.
    const platform::ContentSource source = [&](const platform::ContentSink &sink) {
        container::DigitDecoder decoder;
        std::string bytes;
        const bool whole = file.read(payloadAt, [&](std::string_view digits) {
            bytes.clear();
            decoder.feed(digits, bytes);
            return sink(bytes);
        });
        bytes.clear();
        decoder.finish(bytes);
        return whole && sink(bytes) && sink(kLineEnd);
    };
    const platform::ContentSource payload = [&](const platform::ContentSink &sink) {
        return file.read(payloadAt, sink) && sink(kLineEnd);
    };
    const struct {
        const std::string &path;
        const platform::ContentSource &contents;
        const char *role;
    } outputs[] = {{*sourceFile, source, " - Is SOURCE"}, {*payloadFile, payload, " - Is BIN SOURCE"}};
    std::string created;
    for (const auto &output : outputs) {
        if (!mayReplace(dialogs, output.path, output.contents))
            continue;
        const platform::WriteResult written = platform::writeFileAtomically(output.path, output.contents);
        if (!file.readError())
            return fail(dialogs, kUnreadable); // the program failed while it was read
        if (!written)
            return fail(dialogs, "ERROR: " + written.error + "!!!");
        created += output.path + output.role + "\r\n";
    }
    if (!created.empty()) {
        dialogs.messageBox(std::string("Following Files Are Be Created:\r\n") + created + platform::kCredit, kTitle,
                           Buttons::Ok, Icon::Exclamation);
    }
    return kSuccess;
}

} // namespace decompiler
