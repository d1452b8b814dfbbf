' Training workload: arithmetic on Integers, Longs and Doubles, comparisons,
' Select Case, math functions and the loops around them.
Dim i, j, s, d, r, k, acc, hits

s = 0
For i = 1 To 1000000
  s = (s * 7 + i \ 3 - (i Mod 11)) Mod 1000033
  If s < 0 Then s = -s
Next

d = 0.0
For i = 1 To 300000
  r = i / 977
  d = d + Sqr(r) * Cos(r) - Abs(Sin(r)) / 3 + Exp(-r) + Log(r + 1) + Atn(r) * 0.25
Next

acc = 0
For i = 1 To 200000
  Select Case i Mod 6
    Case 0, 1
      acc = acc + 1
    Case 2
      acc = acc + Int(i / 7)
    Case 3, 4
      acc = acc - Fix(-i / 9)
    Case Else
      acc = acc Xor (i And 255)
  End Select
Next

hits = 0
j = 1
Do
  j = j * 3 Mod 65521
  If j > 30000 And j <= 60000 Then hits = hits + 1
  k = k + 1
Loop Until k >= 50000

While k > 0
  k = k - 7
Wend

WScript.Echo s & " " & Round(d, 3) & " " & acc & " " & hits & " " & CLng(2.5) & " " & CInt(-3.5) & " " & (2 ^ 10) & " " & k
