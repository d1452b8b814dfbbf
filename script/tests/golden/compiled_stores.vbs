' An arithmetic result assigned to a variable is written into it directly when
' the variable holds a plain value; these cases check every other content, every
' kind of variable and the errors against what the general assignment does.
Option Explicit

Class Noisy
  Public Name
  Private Sub Class_Terminate()
    WScript.Echo "  terminate " & Name
  End Sub
End Class

Class Tally
  Public Total
  Private mCount
  Public Sub Run(n)
    Dim k
    mCount = "x"
    For k = 1 To n
      Total = Total + k
      mCount = k * 2
    Next
    WScript.Echo "  tally " & Total & " " & TypeName(Total) & " " & mCount & " " & TypeName(mCount)
  End Sub
End Class

Dim i, g, s, a, o, t, before

WScript.Echo "locals holding other things"
Sub Locals()
  Dim v, w, x, y, z, n, k
  v = "abc" : w = Array(1, 2) : y = Null : z = Empty
  Set x = New Noisy : x.Name = "local"
  For k = 1 To 1
    v = k + 1
    w = k * 3
    WScript.Echo "  before"
    x = k - 5
    WScript.Echo "  after"
    y = y + k
    z = z + k
  Next
  WScript.Echo "  " & v & " " & TypeName(v) & " " & w & " " & TypeName(w) & " " & x & " " & TypeName(x)
  WScript.Echo "  " & TypeName(y) & " " & z & " " & TypeName(z)
End Sub
Locals

WScript.Echo "each operator, each operand type"
Sub Operators()
  Dim k, r, d, c
  d = 2.5 : c = CCur(1.25)
  For k = 3 To 3
    r = k + 1 : WScript.Echo "  " & r & " " & TypeName(r)
    r = k - d : WScript.Echo "  " & r & " " & TypeName(r)
    r = k * c : WScript.Echo "  " & r & " " & TypeName(r)
    r = k / 2 : WScript.Echo "  " & r & " " & TypeName(r)
    r = k \ 2 : WScript.Echo "  " & r & " " & TypeName(r)
    r = k Mod 2 : WScript.Echo "  " & r & " " & TypeName(r)
    r = 32767 : r = r + k : WScript.Echo "  " & r & " " & TypeName(r)
    r = 2147483647 : r = r + k : WScript.Echo "  " & r & " " & TypeName(r)
    r = "7" : r = r * k : WScript.Echo "  " & r & " " & TypeName(r)
    r = True : r = r - k : WScript.Echo "  " & r & " " & TypeName(r)
    r = CByte(200) : r = r + 100 : WScript.Echo "  " & r & " " & TypeName(r)
    r = k : r = r + d : WScript.Echo "  " & r & " " & TypeName(r)
    r = 1.5 : r = r * 2 : WScript.Echo "  " & r & " " & TypeName(r)
    r = 1E308 : r = r * 10 : WScript.Echo "  not reached"
  Next
End Sub
On Error Resume Next
Operators
WScript.Echo "  error " & Err.Number
Err.Clear
On Error GoTo 0

WScript.Echo "errors leave the variable as it was"
Sub Errors()
  Dim k, v
  On Error Resume Next
  For k = 1 To 1
    v = 7
    v = k \ 0
    WScript.Echo "  " & Err.Number & " " & v : Err.Clear
    v = k / 0
    WScript.Echo "  " & Err.Number & " " & v : Err.Clear
    v = k Mod 0
    WScript.Echo "  " & Err.Number & " " & v : Err.Clear
    v = "x" + k
    WScript.Echo "  " & Err.Number & " " & v : Err.Clear
    v = k + Array(1)
    WScript.Echo "  " & Err.Number & " " & v : Err.Clear
  Next
End Sub
Errors

WScript.Echo "by-reference parameters and function results"
Sub Bump(x, n)
  Dim k
  For k = 1 To n
    x = x + k
  Next
End Sub
Function Triple(n)
  Dim k
  For k = 1 To 1
    Triple = n * 3
  Next
End Function
Function Twice(n)
  Twice = "no"
  Twice = n + n
End Function
g = 10 : Bump g, 3 : WScript.Echo "  " & g
a = Array(1, 2, 3) : Bump a(1), 4 : WScript.Echo "  " & a(1)
s = "5" : Bump s, 1 : WScript.Echo "  " & s & " " & TypeName(s)
WScript.Echo "  " & Triple(14) & " " & Twice(4) & " " & TypeName(Twice(4))

WScript.Echo "fields"
Set t = New Tally
t.Total = "100"
t.Run 4
t.Run 2

WScript.Echo "globals"
g = "5" : s = 0
For i = 1 To 3
  g = g + i
  s = s + i * 2
Next
WScript.Echo "  " & g & " " & TypeName(g) & " " & s
Set o = New Noisy : o.Name = "global"
For i = 1 To 1
  WScript.Echo "  before"
  o = i * 4
  WScript.Echo "  after " & o
Next

WScript.Echo "a global that becomes a procedure while the loop runs"
Dim later
later = 1
On Error Resume Next
For i = 1 To 2
  later = later + 1
  WScript.Echo "  " & Err.Number & " " & TypeName(later)
  Err.Clear
  If i = 1 Then ExecuteGlobal "Function later() : later = 42 : End Function"
Next
On Error GoTo 0
' (Code that starts after it reads the name as the function.)
Sub ShowLater()
  WScript.Echo "  " & later
End Sub
ShowLater
