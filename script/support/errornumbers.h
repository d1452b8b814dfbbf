#pragma once

// VBScript's error numbers by name, and their English descriptions in one table
// (errornumbers.cpp) that the engine, its libraries and its hosts all use: code
// raises an error by its name, and no description is spelled out twice.

#include <string>

namespace vbs {

namespace err {
// Runtime errors
constexpr int ReturnWithoutGoSub = 3;
constexpr int InvalidCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int Subscript = 9;
constexpr int FixedArray = 10;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int OutOfStringSpace = 14;
constexpr int CantPerformOperation = 17;
constexpr int OutOfStack = 28;
constexpr int SubNotDefined = 35;
constexpr int DllLoadFailed = 48;
constexpr int InternalError = 51;
constexpr int BadFileName = 52;
constexpr int FileNotFound = 53;
constexpr int BadFileMode = 54;
constexpr int FileAlreadyOpen = 55;
constexpr int DeviceIoError = 57;
constexpr int FileAlreadyExists = 58;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;
constexpr int TooManyFiles = 67;
constexpr int DeviceUnavailable = 68;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int RenameAcrossDrives = 74;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
constexpr int ObjectVariableNotSet = 91;
constexpr int ForNotInitialized = 92;
constexpr int InvalidNull = 94;
constexpr int CantCreateTempFile = 322;
constexpr int ObjectUnloaded = 364;
constexpr int ObjectRequired = 424;
constexpr int CantCreateObject = 429;
constexpr int NoAutomation = 430;
constexpr int AutomationNameNotFound = 432;
constexpr int NoSuchMember = 438;
constexpr int AutomationError = 440;
constexpr int ActionNotSupported = 445;
constexpr int NamedArgumentsNotSupported = 446;
constexpr int LocaleNotSupported = 447;
constexpr int NamedArgumentNotFound = 448;
constexpr int ArgumentNotOptional = 449;
constexpr int WrongArgCount = 450;
constexpr int NotCollection = 451;
constexpr int DllFunctionNotFound = 453;
constexpr int CodeResourceLocked = 455;
constexpr int KeyExists = 457;
constexpr int UnsupportedAutomationType = 458;
constexpr int RemoteServerUnavailable = 462;
constexpr int InvalidPicture = 481;
constexpr int VariableUndefined = 500;
constexpr int IllegalAssignment = 501;
constexpr int NotSafeForScripting = 502;
constexpr int NotSafeForInitializing = 503;
constexpr int NotSafeForCreating = 504;
constexpr int InvalidReference = 505;
constexpr int ClassNotDefined = 506;
constexpr int ExceptionOccurred = 507;
// Compilation errors
constexpr int CompileOutOfMemory = 1001;
constexpr int SyntaxError = 1002;
constexpr int ExpectedColon = 1003;
constexpr int ExpectedOpenParen = 1005;
constexpr int ExpectedCloseParen = 1006;
constexpr int ExpectedCloseBracket = 1007;
constexpr int ExpectedIdentifier = 1010;
constexpr int ExpectedEquals = 1011;
constexpr int ExpectedIf = 1012;
constexpr int ExpectedTo = 1013;
constexpr int ExpectedEnd = 1014;
constexpr int ExpectedFunction = 1015;
constexpr int ExpectedSub = 1016;
constexpr int ExpectedThen = 1017;
constexpr int ExpectedWend = 1018;
constexpr int ExpectedLoop = 1019;
constexpr int ExpectedNext = 1020;
constexpr int ExpectedCase = 1021;
constexpr int ExpectedSelect = 1022;
constexpr int ExpectedExpression = 1023;
constexpr int ExpectedStatement = 1024;
constexpr int ExpectedEndOfStatement = 1025;
constexpr int ExpectedIntegerConstant = 1026;
constexpr int ExpectedWhileOrUntil = 1027;
constexpr int ExpectedWhileUntilOrEnd = 1028;
constexpr int ExpectedWith = 1029;
constexpr int IdentifierTooLong = 1030;
constexpr int InvalidNumber = 1031;
constexpr int InvalidCharacter = 1032;
constexpr int UnterminatedString = 1033;
constexpr int UnterminatedComment = 1034;
constexpr int InvalidMe = 1037;
constexpr int LoopWithoutDo = 1038;
constexpr int InvalidExit = 1039;
constexpr int InvalidForVariable = 1040;
constexpr int NameRedefined = 1041;
constexpr int MustBeFirstOnLine = 1042;
constexpr int AssignToByRefArgument = 1043;
constexpr int ParenthesesCallingSub = 1044;
constexpr int ExpectedLiteralConstant = 1045;
constexpr int ExpectedIn = 1046;
constexpr int ExpectedClass = 1047;
constexpr int MustBeInsideClass = 1048;
constexpr int ExpectedLetSetOrGet = 1049;
constexpr int ExpectedProperty = 1050;
constexpr int InconsistentPropertyArguments = 1051;
constexpr int MultipleDefaults = 1052;
constexpr int InitializeOrTerminateArguments = 1053;
constexpr int PropertyWithoutArgument = 1054;
constexpr int UnexpectedNext = 1055;
constexpr int DefaultNotOnPropertyGet = 1056;
constexpr int DefaultWithoutPublic = 1057;
constexpr int DefaultOnlyOnPropertyGet = 1058;
// Regular expression errors
constexpr int RegexSyntax = 5017;
constexpr int UnexpectedQuantifier = 5018;
constexpr int ExpectedRegexBracket = 5019;
constexpr int ExpectedRegexParen = 5020;
constexpr int InvalidRange = 5021;
// Collections
constexpr int ElementNotFound = 32811;
// Internal stops that On Error cannot catch: the host interrupted the script, or
// the script asked its host to end it (WScript.Quit).
constexpr int Interrupted = 1000000;
constexpr int QuitRequested = 1000001;
inline bool isStop(int number) { return number >= Interrupted; }
} // namespace err

// The description VBScript gives an error number ("Unknown runtime error" if none).
std::u16string errorDescription(int number);

} // namespace vbs
