' A With block belongs to the frame that opened it: a procedure called inside
' one, and code that Execute runs there, do not see it (error 505), also when
' the procedure calls itself inside With blocks of its own; outside every With,
' a member without its object is the same error.
Class B
    Public size
End Class
Sub UsesDot()
    On Error Resume Next
    .size = 5
    WScript.Echo "callee dot: " & Err.Number
End Sub
Function Rec(b, n)
    With b
        .size = .size + 1
        If n > 0 Then Rec = Rec(b, n - 1) Else Rec = .size
        UsesDot
        .size = .size + 10
    End With
End Function
Dim o
Set o = New B
o.size = 0
With o
    .size = 1
    UsesDot
    On Error Resume Next
    Execute ".size = 100"
    WScript.Echo "execute dot: " & Err.Number & " " & .size
    Err.Clear
    ExecuteGlobal ".size = 200"
    WScript.Echo "executeglobal dot: " & Err.Number & " " & .size
    Err.Clear
    WScript.Echo "rec: " & Rec(o, 3) & " " & .size
End With
On Error Resume Next
.size = 3
WScript.Echo "outside: " & Err.Number
