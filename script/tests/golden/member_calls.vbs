' Calls to members of script classes: arguments, by-reference parameters, privacy.
Class Box
  Private mItems
  Public Count
  Private Sub Class_Initialize()
    Count = 0
  End Sub
  Public Function Add(v)
    Count = Count + 1
    Add = Count
  End Function
  Public Sub Bump(ByRef n, ByVal m)
    n = n + 1
    m = m + 1
  End Sub
  Private Function Secret()
    Secret = "secret"
  End Function
  Public Function Reveal()
    Reveal = Me.Secret() & "/" & Secret()
  End Function
  Public Property Get Item(i)
    Item = "item" & i
  End Property
End Class

Dim b, x, y, log
Set b = New Box
WScript.Echo b.Add(10) & " " & b.Add(20) & " " & b.Count
x = 1 : y = 1
b.Bump x, y
WScript.Echo x & " " & y
b.Bump (x), y
WScript.Echo x & " " & y
WScript.Echo b.Reveal() & " " & b.Item(3)

On Error Resume Next
WScript.Echo b.Secret()
WScript.Echo "private: " & Err.Number
Err.Clear
b.Add 1, 2
WScript.Echo "count: " & Err.Number
Err.Clear
On Error GoTo 0

' The object stays alive while its arguments replace the variable that held it.
Function Replace_b()
  Set b = Nothing
  Replace_b = 5
End Function
Dim keep
Set keep = b
Set keep = Nothing
WScript.Echo b.Add(Replace_b()) & " " & TypeName(b)

' A function called for its arguments inside another call's arguments.
Function Twice(n)
  Twice = n * 2
End Function
Set b = New Box
WScript.Echo b.Add(Twice(Twice(3))) & " " & Twice(b.Add(0))
