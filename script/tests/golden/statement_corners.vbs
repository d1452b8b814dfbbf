' Corners of statements: With members as the first argument of a call, loop
' counters the body changes to another subtype, + with Empty, code that fails
' to compile inside Execute.
Class Box
  Public V
  Function F() : F = "f" : End Function
  Sub Show(x) : WScript.Echo "got " & x : End Sub
End Class

Dim o, k, s, j, t, x
Set o = New Box
o.V = 5
With o
  WScript.Echo .V
  .Show .V
  WScript.Echo .F() & "x", .V + 1
  x = .V * 2
End With
WScript.Echo "x " & x
WScript .Echo "a spaced member outside With"

s = ""
For k = 1 To 5
  k = k + 0.5
  s = s & k & " "
Next
WScript.Echo s & "| end " & k & " " & TypeName(k)
For j = 1 To 3
  j = CStr(j)
  t = t & TypeName(j) & " "
Next
WScript.Echo t & "| end " & j & " " & TypeName(j)

x = "a" + Empty
WScript.Echo x & "|" & TypeName(x) & "|" & (Empty + "b") & "|" & ("c" + "d")

On Error Resume Next
Execute "bad("
WScript.Echo "compile error " & Err.Number
Err.Clear
Execute "WScript.Echo 1 +"
WScript.Echo "compile error " & Err.Number

' An array element passed ByRef takes what the callee stored, even if it then fails.
Sub StoreThenFail(ByRef target)
  target = "touched"
  Err.Raise 5
End Sub
Dim plain, cells(1)
plain = "v" : cells(0) = "a"
StoreThenFail plain
WScript.Echo "error " & Err.Number
Err.Clear
StoreThenFail cells(0)
WScript.Echo "error " & Err.Number & ": " & plain & " " & cells(0)

' ... and so does one passed to a method of a script object.
Class Counter
  Sub Bump(ByRef n) : n = n + 1 : End Sub
  Function BumpTwice(ByRef n, ByVal m) : n = n + 2 : m = m + 2 : BumpTwice = n + m : End Function
End Class
Dim counter, nums(2)
Set counter = New Counter
nums(0) = 1 : nums(1) = 10
counter.Bump nums(0)
WScript.Echo counter.BumpTwice(nums(0), nums(1)) & " " & nums(0) & " " & nums(1)

' The indexes of an element passed by reference are evaluated once, and the
' value goes back to the element they named then.
Dim grid(2, 2), picks
Function Pick(n)
  picks = picks + 1
  Pick = n
End Function
Sub AddTen(ByRef cell) : cell = cell + 10 : End Sub
AddTen grid(Pick(1), Pick(2))
counter.Bump grid(Pick(1), Pick(2))
WScript.Echo grid(1, 2) & " picks " & picks
Dim viaRef
Set viaRef = GetRef("AddTen")
viaRef grid(Pick(0), Pick(0))
WScript.Echo grid(0, 0) & " picks " & picks
