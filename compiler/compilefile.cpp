#include "compilefile.h"

#include "stubimage.h"

#include "container/container.h"
#include "platform/atomicfile.h"
#include "platform/regularfile.h"
#include "platform/samefile.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace compiler {

namespace {

// Reads a whole file as the container rules say, keeping the reason for a
// failure for the user.
bool readTrimmed(const std::string &path, std::string &bytes, std::string &reason)
{
    const platform::ReadResult read = platform::readFileBytes(path, bytes);
    if (!read) {
        reason = read.reason();
        return false;
    }
    container::trimSpaces(bytes);
    return true;
}

} // namespace

std::string stubPath(const std::string &ownFolder)
{
    return ownFolder + "/link.lkx";
}

bool canOpenForReading(const std::string &path)
{
    return platform::RegularFile(path).isOpen();
}

CompileResult compileFile(const std::string &source, const std::string &destination, const std::string &stub)
{
    CompileResult result;
    std::string sourceText;
    if (!readTrimmed(source, sourceText, result.reason)) {
        result.status = CompileResult::Status::SourceUnreadable;
        return result;
    }
    std::string stubImage;
    if (!readTrimmed(stub, stubImage, result.reason)) {
        result.status = CompileResult::Status::StubUnusable;
        return result;
    }
    if (stubImage.empty()) {
        // Without an image the output could never run.
        result.status = CompileResult::Status::StubUnusable;
        result.reason = "it is empty";
        return result;
    }
    if (const std::optional<std::string> defect = stubImageDefect(stubImage)) {
        result.status = CompileResult::Status::StubUnusable;
        result.reason = *defect;
        return result;
    }
    // The source is read by now, but replacing it with the program would still
    // lose the user's file; replacing the stub would break every later compile.
    if (platform::isSameFile(destination, source) || platform::isSameFile(destination, stub)) {
        result.status = CompileResult::Status::WouldReplaceInput;
        result.reason = platform::isSameFile(destination, source) ? "it is the source file" : "it is the stub file";
        return result;
    }
    // The program is eight bytes per source byte: a source that fits in memory
    // may still give a program that does not, and then nothing is written.
    platform::WriteResult written;
    try {
        written = platform::writeFileAtomically(destination, container::buildContainer(stubImage, sourceText),
                                                platform::FileMode::Executable);
    } catch (const std::bad_alloc &) {
        written.error = "Cannot write \"" + destination + "\": " + std::strerror(ENOMEM);
    }
    if (!written) {
        result.status = CompileResult::Status::WriteFailed;
        result.reason = written.error;
        return result;
    }
    result.source = std::move(sourceText);
    return result;
}

} // namespace compiler
