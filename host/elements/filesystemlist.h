#pragma once

// Folder lists and file lists follow a folder: Path names it, Refresh reads it
// again. A path that does not exist is refused with "Path not found" (76).

#include <QString>

namespace host {

// The folder `path` names, made absolute and clean; empty when it is no folder.
QString existingFolder(const QString &path);

} // namespace host
