' A procedure's name in parentheses before its arguments is still a call of it,
' as Windows runs `Call (f)(x)` and `y = (f)(x)` (its behaviour, recorded by a
' test suite run on Windows, is what these lines follow).
Function Twice(x) : Twice = x * 2 : End Function
Sub Say(x) : WScript.Echo "Say " & x : End Sub
Function Pair(a, b) : Pair = a & "+" & b : End Function
Function NoArgs() : NoArgs = "none" : End Function

Dim y, arr
y = (Twice)(21) : WScript.Echo "y = (Twice)(21): " & y
y = (Pair)("a", "b") : WScript.Echo "y = (Pair)(""a"", ""b""): " & y
y = (NoArgs)() : WScript.Echo "y = (NoArgs)(): " & y
y = (Twice)(2) + (Twice)((Twice)(3)) : WScript.Echo "in an expression: " & y
Call (Say)(5)
Call (Twice)(3)
Call (Pair)(1, 2)
' An array in parentheses before an index is the element, as without them.
arr = Array(10, 20)
y = (arr)(1) : WScript.Echo "y = (arr)(1): " & y

Sub InProcedure()
    Dim i, total
    For i = 1 To 3
        total = total + (Twice)(i)
    Next
    WScript.Echo "in a loop of a procedure: " & total
    Call (Say)("from a procedure")
End Sub
InProcedure

' The wrong number of arguments is still 450.
On Error Resume Next
y = (Twice)(1, 2) : WScript.Echo "(Twice)(1, 2): " & Err.Number : Err.Clear
