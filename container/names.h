#pragma once

// The names the programs derive from a path: the path less its last four
// characters, whatever they are, followed by a new ending (".EXE" for a
// compiled program, ".QOR" and "_BIN.TXT" for what the decompiler writes).
//
// Characters, not bytes: the path is text in the system code page, so that
// "notes.€€" loses ".€€" and one more letter rather than a character and a
// half. A byte that is no text in the code page counts as one character.

#include <optional>
#include <string>
#include <string_view>

namespace container {

inline constexpr std::string_view kProgramEnding = ".EXE";
inline constexpr std::string_view kSourceEnding = ".QOR";
inline constexpr std::string_view kPayloadEnding = "_BIN.TXT";

// Nothing when the path has fewer than four characters to drop.
std::optional<std::string> derivedName(std::string_view path, std::string_view ending);

} // namespace container
