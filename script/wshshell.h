#pragma once

// WScript.Shell (wshshell.cpp).

#include "object.h"

namespace vbs {

Object *newWshShell();

} // namespace vbs
