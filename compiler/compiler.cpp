#include "compiler.h"

#include "compilefile.h"
#include "sourcecheck.h"
#include "container/names.h"
#include "platform/commandline.h"
#include "platform/programinfo.h"

#include <ostream>

namespace compiler {

namespace {

using platform::Button;
using platform::Buttons;
using platform::Icon;

const char *const kProgramName = "QOR Compiler";
const char *const kQuestionTitle = "QOR";
const char *const kInputTitle = "QOR_Compiler";
const char *const kSourcePrompt = "Enter QOR Source, .qor or .txt or another QOR File:";
const char *const kDestinationPrompt = "Enter Destination File:";
const char *const kBadSource = "ERROR: SOURCE File have Valid CODE!!!";
const char *const kCreated = " -File Created!!!";
const char *const kErrorTitle = "ERROR:";
const char *const kProblemsHeading = "The program was written, but it will fail when it starts:";

const char *const kUsage = "Usage: QOR [SOURCE]\n"
                           "Compiles the QOR program SOURCE into SOURCE less its last four characters\n"
                           "followed by \".EXE\". Without SOURCE, asks for the source and the destination.\n";

// The sentence a failed compile shows, in a box or on standard error.
std::string failureText(const CompileResult &result, const std::string &source, const std::string &destination,
                        const std::string &stub)
{
    switch (result.status) {
    case CompileResult::Status::Written:
        break;
    case CompileResult::Status::SourceUnreadable:
        return "Cannot read the source file \"" + source + "\": " + result.reason + ".";
    case CompileResult::Status::StubUnusable:
        return "Cannot use the stub file \"" + stub + "\": " + result.reason + ".";
    case CompileResult::Status::WouldReplaceInput:
        return "Will not write \"" + destination + "\": " + result.reason + ".";
    case CompileResult::Status::WriteFailed:
        return result.reason + ".";
    }
    return {};
}

int runCommandLine(const std::string &source, Environment &environment)
{
    const std::optional<std::string> destination = container::derivedName(source, container::kProgramEnding);
    if (!destination) {
        environment.errors << "QOR: cannot name the program for \"" << source
                           << "\": the source name needs at least four characters.\n";
        return kFailure;
    }
    const std::string stub = stubPath(environment.ownFolder);
    const CompileResult result = compileFile(source, *destination, stub);
    if (result.status != CompileResult::Status::Written) {
        environment.errors << "QOR: " << failureText(result, source, *destination, stub) << "\n";
        return kFailure;
    }
    // Written all the same: the problems are the user's to mend, not failures.
    for (const std::string &problem : sourceProblems(source, result.source))
        environment.errors << problem << "\n";
    return kSuccess;
}

int runInteractive(Environment &environment)
{
    platform::Dialogs &dialogs = environment.dialogs;
    const std::string question = platform::openingQuestion(kProgramName);
    if (dialogs.messageBox(question, kQuestionTitle, Buttons::YesNo, Icon::Question) != Button::Yes)
        return kSuccess;

    const std::optional<std::string> source = dialogs.inputBox(kSourcePrompt, kInputTitle, environment.ownFolder + "/");
    if (!source || source->empty())
        return kSuccess;

    // The proposal is made from the path exactly as typed; a path too short to
    // drop four characters from has none, and the run ends here.
    const std::optional<std::string> proposal = container::derivedName(*source, container::kProgramEnding);
    if (!proposal)
        return kSuccess;
    const std::optional<std::string> destination = dialogs.inputBox(kDestinationPrompt, kInputTitle, *proposal);
    if (!destination || destination->empty())
        return kSuccess;

    if (!canOpenForReading(*source)) {
        dialogs.messageBox(kBadSource, kApplicationTitle, Buttons::Ok, Icon::Critical);
        return kFailure;
    }

    const std::string stub = stubPath(environment.ownFolder);
    const CompileResult result = compileFile(*source, *destination, stub);
    if (result.status == CompileResult::Status::SourceUnreadable) {
        // It could be opened a moment ago; it is the same failure.
        dialogs.messageBox(kBadSource, kApplicationTitle, Buttons::Ok, Icon::Critical);
        return kFailure;
    }
    if (result.status != CompileResult::Status::Written) {
        dialogs.messageBox("ERROR: " + failureText(result, *source, *destination, stub), kErrorTitle, Buttons::Ok,
                           Icon::Critical);
        return kFailure;
    }
    const std::vector<std::string> problems = sourceProblems(*source, result.source);
    if (!problems.empty()) {
        std::string text = kProblemsHeading;
        for (const std::string &problem : problems)
            text += "\r\n" + problem;
        dialogs.messageBox(text, kApplicationTitle, Buttons::Ok, Icon::Exclamation);
    }
    dialogs.messageBox(*destination + kCreated, kApplicationTitle, Buttons::Ok, Icon::Exclamation);
    return kSuccess;
}

} // namespace

int run(const std::vector<std::string> &arguments, Environment &environment)
{
    const std::string path = arguments.empty() ? std::string() : platform::pathFromArgument(arguments.front());
    if (platform::answerInformationRequest(path, kProgramName, kUsage, environment.out))
        return kSuccess;
    return path.empty() ? runInteractive(environment) : runCommandLine(path, environment);
}

} // namespace compiler
