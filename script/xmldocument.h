#pragma once

// MSXML2.DOMDocument (and .3.0, .6.0, Microsoft.XMLDOM) on libxml2
// (xmldocument.cpp).

#include "object.h"

namespace vbs {

Object *newXmlDocument();

} // namespace vbs
