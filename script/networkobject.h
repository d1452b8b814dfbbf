#pragma once

// WScript.Network (networkobject.cpp).

#include "object.h"

namespace vbs {

Object *newNetworkObject();

} // namespace vbs
