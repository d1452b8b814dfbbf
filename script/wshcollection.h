#pragma once

// IWshCollection: the read-only lists of the WScript objects (SpecialFolders,
// EnumNetworkDrives, EnumPrinterConnections): Item by index as the default
// member (and by name, where the list has names), Count and length, For Each.

#include "object.h"

#include <string>
#include <vector>

namespace vbs {

// `byName`, when given, answers Item of a string.
Object *newWshCollection(std::vector<Variant> items, std::u16string (*byName)(std::u16string_view) = nullptr);

} // namespace vbs
