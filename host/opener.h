#pragma once

// OPENX and OPENX2: the desktop's "open" on a file, a folder or a program.
//
// The name is used literally, never through a shell command line: an executable
// file is started directly with no arguments; anything else is handed to the
// desktop's open action (Qt desktop services) as a local file or, when it is an
// address with a scheme (https:, mailto:), as that address. A name with spaces,
// quotes, ";" or "$(...)" names exactly that file. The result is not reported.

#include <QString>

namespace host {

enum class OpenWay { Nothing, StartProgram, OpenFile, OpenAddress };

struct OpenAction {
    OpenWay way = OpenWay::Nothing;
    QString target; // the program's or file's absolute path, or the address
};

// What opening `name` means: decided from the file system alone.
OpenAction decideOpen(const QString &name);

class Opener {
public:
    virtual ~Opener() = default;
    virtual void open(const OpenAction &action) = 0;
};

// The real thing: QProcess::startDetached for programs, QDesktopServices otherwise.
Opener &desktopOpener();

} // namespace host
