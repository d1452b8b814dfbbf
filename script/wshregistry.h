#pragma once

// WScript.Shell's RegRead, RegWrite and RegDelete, on a store of the user's own.
//
// Linux has no registry. Values a script writes are kept in one text file,
// $XDG_CONFIG_HOME/qor/registry (~/.config/qor/registry), for every root alike
// (HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE... each written short or long), so a
// script finds next time what it wrote before; nothing of Windows' own keys is
// there. A name ending in "\" is a key, whose default value it reads or writes.
// The file is replaced whole at each change (written beside, then renamed).

#include "value.h"

#include <string>

namespace vbs {

class Interpreter;

bool registryRead(Interpreter &vm, std::u16string_view name, Variant &result);
// `type` is "REG_SZ", "REG_EXPAND_SZ", "REG_DWORD" or "REG_BINARY".
bool registryWrite(Interpreter &vm, std::u16string_view name, const Variant &value, std::u16string_view type);
bool registryDelete(Interpreter &vm, std::u16string_view name);

} // namespace vbs
