#pragma once

// VBScript's error numbers and their English descriptions.

#include <cstdint>
#include <string>

namespace vbs {

namespace err {
constexpr int InvalidCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int Subscript = 9;
constexpr int FixedArray = 10;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int OutOfStringSpace = 14;
constexpr int OutOfStack = 28;
constexpr int SubNotDefined = 35;
constexpr int ObjectVariableNotSet = 91;
constexpr int ForNotInitialized = 92;
constexpr int InvalidNull = 94;
constexpr int FileNotFound = 53;
constexpr int InvalidPicture = 481;
constexpr int ObjectUnloaded = 364;
constexpr int ObjectRequired = 424;
constexpr int CantCreateObject = 429;
constexpr int NoSuchMember = 438;
constexpr int ArgumentNotOptional = 449;
constexpr int WrongArgCount = 450;
constexpr int NotCollection = 451;
constexpr int KeyExists = 457;
constexpr int VariableUndefined = 500;
constexpr int IllegalAssignment = 501;
constexpr int ClassNotDefined = 506;
// Internal stops that On Error cannot catch: the host interrupted the script, or
// the script asked its host to end it (WScript.Quit).
constexpr int Interrupted = 1000000;
constexpr int QuitRequested = 1000001;
inline bool isStop(int number) { return number >= Interrupted; }
} // namespace err

// Which text an error's line belongs to: code a host added, a statement (or
// expression) a host ran, or a text the script ran itself with Execute,
// ExecuteGlobal or Eval.
enum class ErrorOrigin { Code, Statement, Executed };

// The VBScript error number of a COM-style result code (&H8007000E is 7, &H800A0005
// is 5); other numbers stand as they are.
int errorFromHresult(int32_t number);

// The description VBScript gives an error number ("Unknown runtime error" if none).
std::u16string errorDescription(int number);

} // namespace vbs
