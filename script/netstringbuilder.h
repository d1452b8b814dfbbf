#pragma once

// System.Text.StringBuilder (netstringbuilder.cpp).

#include "object.h"

namespace vbs {

Object *newNetStringBuilder();

} // namespace vbs
