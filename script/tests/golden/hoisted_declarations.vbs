' Declarations that take effect before their statement runs, and the errors of
' names nothing declared. [Windows]: what Windows' VBScript is recorded doing.
On Error Resume Next

' A constant outside procedures is known from the start, even in a branch that
' never runs or below its first use [Windows].
WScript.Echo "before: " & early & "|" & TypeName(early)
Const early = 7
If False Then Const cs = "str"
WScript.Echo "If False Then Const: " & cs & "|" & TypeName(cs)
Do While False
    Const inLoop = 2.5
Loop
WScript.Echo "in a loop that never runs: " & inLoop
Select Case 1
Case 2
    Const inCase = True
End Select
WScript.Echo "in a case never taken: " & inCase
Sub UsesThem()
    WScript.Echo "from a procedure: " & cs & "|" & early
End Sub
UsesThem
' Assigning to one is still refused [reference].
cs = "other" : WScript.Echo "assigning: " & Err.Number & "|" & cs : Err.Clear

' Erase of a name nothing declared, without Option Explicit: an Empty that is no
' array, 13 [Windows].
Erase neverDeclared : WScript.Echo "Erase undeclared: " & Err.Number : Err.Clear
Dim notArray : Erase notArray : WScript.Echo "Erase Empty: " & Err.Number : Err.Clear
' New of an unknown class without Option Explicit: 506 [Windows].
Dim o : Set o = New NoSuchClass : WScript.Echo "New unknown: " & Err.Number : Err.Clear

' Under Option Explicit (a text of its own) both are an undefined name, 500
' [Windows].
ExecuteGlobal "Option Explicit" & vbLf & "On Error Resume Next" & vbLf _
    & "Dim q : Set q = New NoSuchClass : WScript.Echo ""strict New unknown: "" & Err.Number : Err.Clear" & vbLf _
    & "Erase neverDeclaredEither : WScript.Echo ""strict Erase undeclared: "" & Err.Number : Err.Clear" & vbLf _
    & "Class Known : End Class" & vbLf _
    & "Set q = New Known : WScript.Echo ""strict New known: "" & TypeName(q) & ""|"" & Err.Number"
