#pragma once

// The script object over a TextStream (the FileSystemObject's, in
// filesystemobject.cpp), for other objects that hand scripts a stream: the
// standard streams of a process that WScript.Shell's Exec started.

#include "value.h"
#include "script/files/textstream.h"

#include <memory>

namespace vbs {

Variant textStreamObject(std::unique_ptr<TextStream> stream);

} // namespace vbs
