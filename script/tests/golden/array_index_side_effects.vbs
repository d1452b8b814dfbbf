' An index expression that replaces the array it indexes must not reach the old one.
Dim a
Function ToScalar()
  a = 5
  ToScalar = 1
End Function
Function ToOtherArray()
  a = Array(7, 8, 9)
  ToOtherArray = 2
End Function
Function Grow()
  ReDim Preserve a(5)
  Grow = 4
End Function

On Error Resume Next
a = Array(1, 2, 3)
WScript.Echo a(ToScalar())
WScript.Echo Err.Number
Err.Clear

a = Array(1, 2, 3)
WScript.Echo a(ToOtherArray())

a = Array(1, 2, 3)
a(Grow()) = "set"
WScript.Echo UBound(a) & " " & a(4)

a = Array(1, 2, 3)
a(ToOtherArray()) = "x"
WScript.Echo Join(a, ",")

Dim m(2, 2)
m(1, 2) = "cell"
WScript.Echo m(1, 2) & " " & m((1), 1 + 1)
