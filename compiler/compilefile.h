#pragma once

// The one step both modes share: read the source and the stub, write the
// compiled program.

#include <string>

namespace compiler {

struct CompileResult {
    enum class Status { Written, SourceUnreadable, StubUnusable, WouldReplaceInput, WriteFailed };
    Status status = Status::Written;
    std::string reason; // why it failed, in a few words
    std::string source; // Written: the source text the program holds (trimmed)
};

// The stub file in the compiler's folder.
std::string stubPath(const std::string &ownFolder);

CompileResult compileFile(const std::string &source, const std::string &destination, const std::string &stub);

// Whether the source can be opened for reading: a regular file that opens.
bool canOpenForReading(const std::string &path);

} // namespace compiler
