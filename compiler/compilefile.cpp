#include "compilefile.h"

#include "stubimage.h"

#include "container/container.h"
#include "platform/atomicfile.h"
#include "platform/regularfile.h"
#include "platform/samefile.h"

#include <vector>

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
    // The bytes of container::buildContainer, their digits made piece by piece
    // as they are written: the program is eight bytes per source byte, and
    // held whole it took eight times the source's memory again.
    constexpr size_t kPiece = 1 << 16;
    std::vector<char> digits(kPiece * 8);
    const platform::WriteResult written = platform::writeFileAtomically(
        destination,
        [&](const platform::ContentSink &sink) {
            if (!sink(stubImage) || !sink(container::containerMarker()))
                return false;
            for (size_t at = 0; at < sourceText.size(); at += kPiece) {
                const std::string_view piece = std::string_view(sourceText).substr(at, kPiece);
                container::writeBinaryDigits(piece, digits.data());
                if (!sink(std::string_view(digits.data(), piece.size() * 8)))
                    return false;
            }
            return true;
        },
        platform::FileMode::Executable);
    if (!written) {
        result.status = CompileResult::Status::WriteFailed;
        result.reason = written.error;
        return result;
    }
    result.source = std::move(sourceText);
    return result;
}

} // namespace compiler
