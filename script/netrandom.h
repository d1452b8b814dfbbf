#pragma once

// System.Random (netrandom.cpp).

#include "object.h"

namespace vbs {

Object *newNetRandom();

} // namespace vbs
