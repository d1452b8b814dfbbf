#pragma once

// System.Collections.SortedList and System.Collections.Hashtable (netkeyedlists.cpp).

#include "object.h"

namespace vbs {

Object *newNetSortedList();
Object *newNetHashtable();

} // namespace vbs
