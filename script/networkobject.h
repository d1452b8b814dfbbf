#pragma once

// WScript.Network (networkobject.cpp).

#include "object.h"

#include <string>

namespace vbs {

Object *newNetworkObject();

// The machine's host name up to its first dot: ComputerName, %COMPUTERNAME%.
std::u16string computerName();

} // namespace vbs
