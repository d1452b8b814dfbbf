' Operators over every shape of operand (variable, literal, call, expression) give
' the general rules' results, and the left operand is always taken first.
Dim x, y, i, big, small, s, n, e, log
Function Bump(v)
  x = x + 100
  Bump = v
End Function
Function Note(t, v)
  log = log & t
  Note = v
End Function

x = 1
WScript.Echo x + Bump(5)          ' left taken before the call changes it: 6
x = 1
WScript.Echo Bump(5) + x          ' call first, then x: 106
x = 1
WScript.Echo (x * 2) - Bump(1)    ' 1 (a statement whose first argument starts with parentheses)
log = ""
y = Note("a", 3) * Note("b", 4) - Note("c", 5) \ Note("d", 2)
WScript.Echo y & " " & log

' Promotion through variables: Integer -> Long -> Double, Mod and \ with signs.
small = 32767 : i = 1
big = 2147483647
WScript.Echo TypeName(small + i) & " " & TypeName(small * small) & " " & TypeName(big + i) & " " & (big + i)
WScript.Echo TypeName(-small - i - i) & " " & (-7 Mod 3) & " " & (7 Mod -3) & " " & (-7 \ 2) & " " & TypeName(i / i)
n = -2147483647 - 1
On Error Resume Next
e = n \ -1
WScript.Echo "min \ -1: " & Err.Number & " " & TypeName(n)
Err.Clear
e = n Mod (i - 1)
WScript.Echo "mod 0: " & Err.Number
Err.Clear
On Error GoTo 0
s = 2.5
WScript.Echo (s Mod 2) & " " & (i + s) & " " & TypeName(i * s) & " " & (7 \ s)

' Comparisons and conditions on mixed subtypes.
s = "10"
n = 9
WScript.Echo (s > n) & " " & (n < s) & " " & ("10" > n) & " " & (s = 10) & " " & (Empty = 0) & " " & (Empty < 1)
If Null Then WScript.Echo "null is true" Else WScript.Echo "null is false"
If Not (Null = 1) Then WScript.Echo "not null is true" Else WScript.Echo "not null is false"
n = Null
If n > 1 Then WScript.Echo "yes" Else WScript.Echo "null compare is false"
Dim arr(3)
arr(2) = 5
If arr(2) >= 5 Then WScript.Echo "element compare"
If arr(1) = 0 Then WScript.Echo "empty element equals 0"
i = 0
Do While arr(i) < 5
  i = i + 1
Loop
WScript.Echo "stopped at " & i
