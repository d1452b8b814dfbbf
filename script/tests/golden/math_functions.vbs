' Sqr, Exp, Log and the trigonometric functions give the same answer for every
' kind of argument, whether it takes the plain-number route (Integer, Long,
' Double) or the general one (text, Boolean, Empty, Null, errors).
Dim values, v, line, r
values = Array(0, 4, -4, 100000, 2.25, -0.5, 1000, "9", True, Empty, Null, CByte(16), CCur(6.25))
Function Show(f, x)
    On Error Resume Next
    Dim r
    Select Case f
        Case "Sqr": r = Sqr(x)
        Case "Exp": r = Exp(x)
        Case "Log": r = Log(x)
        Case "Sin": r = Sin(x)
        Case "Cos": r = Cos(x)
        Case "Tan": r = Tan(x)
        Case "Atn": r = Atn(x)
    End Select
    If Err.Number <> 0 Then
        Show = "err" & Err.Number
    Else
        Show = r & ":" & TypeName(r)
    End If
End Function
For Each v In values
    line = TypeName(v) & " " & v & " ->"
    line = line & " Sqr " & Show("Sqr", v) & "; Exp " & Show("Exp", v) & "; Log " & Show("Log", v)
    line = line & "; Sin " & Show("Sin", v) & "; Cos " & Show("Cos", v) & "; Tan " & Show("Tan", v) & "; Atn " & Show("Atn", v)
    WScript.Echo line
Next
' Direct calls in a loop (the argument read in place, then evaluated).
Dim i, s
s = 0
For i = 0 To 4
    s = s + Sqr(i) + Sqr(i * 1.5) + Log(i + 3) + Sin(s)
Next
WScript.Echo Round(s, 6)
