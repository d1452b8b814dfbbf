' By-reference parameters given variables hold references in their slots: every
' fast path of compiled code (arithmetic with a literal or a variable, the
' comparisons that decide jumps, array elements, plain stores) follows them to
' the variables' values, of every numeric subtype, and writes through them.
Function Arith(a, b)
    Dim k, s
    For k = 1 To 1
        s = TypeName(a + 1) & ":" & (a + 1) & " " & (a - b) & " " & (a * b) & " " & (a * 2)
        s = s & " " & (a \ 2) & " " & (a Mod 3) & " " & (b / 4) & " " & (a + b) & " " & TypeName(a * b)
    Next
    Arith = s
End Function

Function Decide(a, b)
    Dim k, s
    For k = 1 To 1
        If a < 2 Then s = s & "a<2 " Else s = s & "a>=2 "
        If a = b Then s = s & "a=b " Else s = s & "a<>b "
        If b >= a Then s = s & "b>=a " Else s = s & "b<a "
        Do While a > 100000
            s = s & "big "
            Exit Do
        Loop
    Next
    Decide = s
End Function

Function Pick(arr, i)
    Dim k, s
    For k = 1 To 1
        s = arr(i) & " " & arr(i + 1) & " " & arr(0)
        arr(i) = i * 10
        arr(i + 1) = arr(i)
    Next
    Pick = s
End Function

Sub Copies(a, b, out, arr)
    Dim k, local
    For k = 1 To 1
        local = a
        out = b
        arr(0) = a
        a = a + 1
        b = b * 2
    Next
    out = out & "/" & local
End Sub

Dim x, y, v, o, t, values
values = Array(Array(CInt(7), CInt(5)), Array(CLng(100000), CLng(3)), Array(2.5, 1.5), _
               Array(CInt(32767), CInt(2)), Array(CByte(9), True), Array("12", Empty))
For Each v In values
    x = v(0) : y = v(1)
    WScript.Echo TypeName(x) & "/" & TypeName(y) & ": " & Arith(x, y) & " | " & Decide(x, y)
Next

t = Array(1, 2, 3, 4)
x = 1
WScript.Echo "pick: " & Pick(t, x) & " -> " & Join(t, ",")
x = 7 : y = 5 : o = "" : t = Array(0)
Copies x, y, o, t
WScript.Echo "copies: " & x & " " & y & " " & o & " " & t(0)
