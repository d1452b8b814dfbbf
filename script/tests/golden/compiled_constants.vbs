' Operators whose right side is an Integer or Long literal, on every kind of
' left side: the plain cases, overflow into Long and Double, division by zero,
' and the other types, which go by the general rule. Each line is printed by a
' loop, so that compiled code runs it.
Dim values, k, v, line, r
values = Array(0, 7, -7, 32767, -32768, 32768, 2147483647, -2147483648, CLng(-2147483647) - 1, CLng(5), 2.5, "12", "x", Empty, Null, True, CByte(200), CCur(3.5))
On Error Resume Next
For k = 0 To UBound(values)
    v = values(k)
    line = TypeName(v) & " " & v & ":"
    r = v + 1: line = line & " " & Show(r)
    r = v - 1: line = line & " " & Show(r)
    r = v * 2: line = line & " " & Show(r)
    r = v \ 2: line = line & " " & Show(r)
    r = v Mod 3: line = line & " " & Show(r)
    r = v + 32767: line = line & " " & Show(r)
    r = v - 32768: line = line & " " & Show(r)
    r = v * 70000: line = line & " " & Show(r)
    r = v + 2147483647: line = line & " " & Show(r)
    r = v \ 0: line = line & " " & Show(r)
    r = v Mod 0: line = line & " " & Show(r)
    r = v \ -1: line = line & " " & Show(r)
    r = v Mod -1: line = line & " " & Show(r)
    r = v Mod -3: line = line & " " & Show(r)
    If v < 1 Then line = line & " <1" Else line = line & " >=1"
    If v = 7 Then line = line & " =7"
    If v <> 32768 Then line = line & " <>32768"
    If v >= 2147483647 Then line = line & " >=max"
    If v <= -32768 Then line = line & " <=min"
    If v > 0 Then line = line & " >0"
    WScript.Echo line
Next
Function Show(x)
    If Err.Number <> 0 Then
        Show = "E" & Err.Number
        Err.Clear
    Else
        Show = TypeName(x) & "(" & x & ")"
    End If
End Function
Dim j
j = 10
Do While j > 0
    j = j - 3
Loop
Do
    j = j + 1
Loop Until j >= 5
WScript.Echo "j=" & j
