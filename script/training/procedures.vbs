' Training workload: procedure calls — recursion, several arguments, ByRef and
' ByVal parameters, Subs and Functions, early exits.
Option Explicit

Function Ackermann(m, n)
  If m = 0 Then
    Ackermann = n + 1
  ElseIf n = 0 Then
    Ackermann = Ackermann(m - 1, 1)
  Else
    Ackermann = Ackermann(m - 1, Ackermann(m, n - 1))
  End If
End Function

Function Tri(n)
  If n <= 1 Then
    Tri = n
    Exit Function
  End If
  Tri = Tri(n - 1) + Tri(n - 2) + 1
End Function

Function Gcd(ByVal a, ByVal b)
  Dim t
  Do While b <> 0
    t = a Mod b
    a = b
    b = t
  Loop
  Gcd = a
End Function

Sub Accumulate(ByRef total, ByVal amount, weight)
  total = (total + amount * weight) Mod 999983
End Sub

Function Clamp(v, lo, hi)
  If v < lo Then
    Clamp = lo
  ElseIf v > hi Then
    Clamp = hi
  Else
    Clamp = v
  End If
End Function

Dim i, total, g, c
total = 0
For i = 1 To 400000
  Accumulate total, i, (i Mod 3) + 1
  g = g + Gcd(i, 360)
  c = c + Clamp(i Mod 50, 10, 40)
Next
WScript.Echo total & " " & g & " " & c & " " & Tri(25) & " " & Ackermann(2, 300)
