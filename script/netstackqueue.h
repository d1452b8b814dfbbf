#pragma once

// System.Collections.Stack and System.Collections.Queue (netstackqueue.cpp).

#include "object.h"

namespace vbs {

Object *newNetStack();
Object *newNetQueue();

} // namespace vbs
