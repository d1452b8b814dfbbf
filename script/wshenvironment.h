#pragma once

// What WScript.Shell tells scripts of the user's environment and places, with
// the names scripts written for Windows use mapped to their Linux homes.

#include "object.h"

#include <string>
#include <string_view>

namespace vbs {

// The value of a variable as Windows names it: the variable itself (its name in
// any case), else for a Windows name that Linux does not set its counterpart
// here: USERPROFILE and HOMEPATH the home folder, TEMP and TMP the temporary
// folder, APPDATA and LOCALAPPDATA the XDG configuration and data folders,
// USERNAME, COMPUTERNAME, COMSPEC (/bin/sh). False when there is none.
bool windowsVariable(std::u16string_view name, std::u16string &value);

// ExpandEnvironmentStrings: each %NAME% replaced by windowsVariable(NAME); a
// name with no value stays as it was written, percent signs and all.
std::u16string expandEnvironmentStrings(std::u16string_view text);

// SpecialFolders(name): the XDG folder that stands for a Windows special
// folder ("Desktop", "MyDocuments", "AppData"...), or "" for one with none.
std::u16string specialFolder(std::u16string_view name);
// The SpecialFolders collection: the folder of a name through its default
// member, Count, and For Each over the folders there are.
Object *newSpecialFolders();

// Environment(kind): the process's environment, under every kind ("PROCESS",
// "USER", "SYSTEM", "VOLATILE"), since Linux keeps no other.
Object *newWshEnvironment();

} // namespace vbs
