' On Error Resume Next and an error in a loop's or a Select's header: it goes on
' with the next statement, as Windows does (its behaviour, recorded by a test
' suite run on Windows, is what every line below follows).
On Error Resume Next

Function Boom()
    Err.Raise 1000, "test", "boom"
End Function

Dim x, y, seen
' For Each over a failing expression: the body runs once with the error in Err
' and the variable untouched, then Next finds no collection (451).
x = 2 : y = 0 : seen = ""
For Each x In Boom()
    seen = seen & Err.Number
    y = y + 1
Next
WScript.Echo "For Each, failing collection: " & x & "|" & y & "|" & seen & "|" & Err.Number
Err.Clear
' An Exit For inside that one pass leaves the loop with the error kept.
For Each x In Boom()
    Exit For
Next
WScript.Echo "For Each, Exit For: " & Err.Number & "|" & Err.Description
Err.Clear

' Select Case over a failing expression runs no case, not even Case Else.
seen = ""
Select Case Boom()
Case True
    seen = "true"
Case Else
    seen = "else"
End Select
WScript.Echo "Select, failing subject: [" & seen & "] " & Err.Number
Err.Clear

' A failing Case expression goes on into that case's body; the cases after it
' are not tried.
Dim cases, c
cases = Array("Boom()", "1 / 0", "CLng(""x"")")
For Each c In cases
    seen = ""
    Select Case 3
    Case 1
        seen = "one"
    Case Eval(c)
        seen = "failing case"
    Case 3
        seen = "three"
    End Select
    WScript.Echo "Case " & c & ": [" & seen & "] " & Err.Number
    Err.Clear
Next
' A comparison that fails in a Case line does the same.
seen = ""
Select Case "abc"
Case Array(1)
    seen = "array case"
Case "abc"
    seen = "abc"
End Select
WScript.Echo "Case comparing an array: [" & seen & "] " & Err.Number
Err.Clear

' Inside a procedure (run compiled) and nested in loops.
Sub Nested()
    On Error Resume Next
    Dim i, k, d, log
    Set d = CreateObject("Scripting.Dictionary")
    d.Add 1, 1 : d.Add 2, 2
    For i = 1 To 2
        For Each k In d
            Select Case 3
            Case 1
                log = log & "1"
            Case Boom()
                log = log & "b" & Err.Number
                Err.Clear
            End Select
        Next
        For Each k In Boom()
            log = log & "e" & Err.Number
        Next
        log = log & "n" & Err.Number & ";"
        Err.Clear
    Next
    WScript.Echo "nested: " & log
End Sub
Nested

' Without Resume Next the header's error stops the script.
On Error GoTo 0
For Each x In Boom()
    WScript.Echo "not reached"
Next
