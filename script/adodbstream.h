#pragma once

// ADODB.Stream (adodbstream.cpp).

#include "object.h"

namespace vbs {

Object *newAdodbStream();

} // namespace vbs
