' Nesting far deeper than any program needs is refused with "Out of stack
' space", which the script can catch, and the engine goes on: the parser, the
' binder and the evaluator recurse once per level, so they stop at a limit
' instead of running off the native stack.
On Error Resume Next
Dim n
' 10^5 levels: as far past the limit as 10^6 (README, "Hostile inputs"), in
' a tenth of the time and memory.
n = 100000

Sub Try(what, text)
    On Error Resume Next
    Execute text
    WScript.Echo what & ": " & Err.Number & " " & Err.Description
End Sub

Function g(a)
    g = a
End Function

Try "parentheses", "x = " & String(n, "(") & "1" & String(n, ")")
Try "calls", "x = " & Replace(Space(n), " ", "g(") & "1" & String(n, ")")
Try "signs", "x = " & String(n, "-") & "1"
Try "operator chain", "x = 1" & Replace(Space(n), " ", " + 1")
Try "Ifs", Replace(Space(n), " ", "If True Then" & vbCrLf) & "x = 1" & vbCrLf & Replace(Space(n), " ", "End If" & vbCrLf)
Try "Ifs on one line", Replace(Space(n), " ", "If True Then ") & "x = 1"
Try "Eval", "x = Eval(""" & String(n, "(") & "1" & String(n, ")") & """)"

' Nesting that programs do use still works.
Err.Clear
Execute "x = " & String(100, "(") & "1" & String(100, ")")
WScript.Echo "100 parentheses: " & x & " " & Err.Number
Execute Replace(Space(100), " ", "If True Then" & vbCrLf) & "x = 2" & vbCrLf & Replace(Space(100), " ", "End If" & vbCrLf)
WScript.Echo "100 Ifs: " & x & " " & Err.Number
