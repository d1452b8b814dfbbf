#pragma once

// Where errors come from and how outside result codes map to VBScript's
// numbers; the numbers themselves, their names and descriptions are in
// support/errornumbers.h.

#include "script/support/errornumbers.h"

#include <cstdint>
#include <string>

namespace vbs {

// Which text an error's line belongs to: code a host added, a statement (or
// expression) a host ran, or a text the script ran itself with Execute,
// ExecuteGlobal or Eval.
enum class ErrorOrigin { Code, Statement, Executed };

// What Err.Source says of the errors the engine raises itself, run time and
// compile time.
inline constexpr char16_t RuntimeErrorSource[] = u"Microsoft VBScript runtime error";
inline constexpr char16_t CompileErrorSource[] = u"Microsoft VBScript compilation error";

// The VBScript error number of a COM-style result code (&H8007000E is 7, &H800A0005
// is 5); other numbers stand as they are.
int errorFromHresult(int32_t number);

} // namespace vbs
