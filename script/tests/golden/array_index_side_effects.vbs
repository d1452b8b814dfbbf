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

' The index runs once, whatever it leaves in the variable (read, in a loop's
' compiled body too).
Dim runs, i
Function Counted()
    runs = runs + 1
    Select Case runs Mod 3
    Case 1: a = 5
    Case 2: Set a = CreateObject("Scripting.Dictionary") : a(1) = "one"
    Case 0: a = Array(7, 8, 9)
    End Select
    Counted = 1
End Function
runs = 0
For i = 1 To 3
    a = Array(1, 2, 3)
    Err.Clear
    x = Empty
    x = a(Counted())
    WScript.Echo "read " & i & ": " & runs & " " & Err.Number & " " & x
Next
