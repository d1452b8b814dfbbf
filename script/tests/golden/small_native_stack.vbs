' Run with a 2 MiB native stack (small_native_stack.stack): runaway recursion
' must still end in "Out of stack space", never in a crash.
Dim deepest
Function Down(n)
  deepest = n
  Down = Down(n + 1) + 1
End Function

Sub Nested(n)
  deepest = n
  Dim a
  a = Array(n, CStr(n) & "x")
  Nested n + 1
End Sub

On Error Resume Next
x = Down(0)
WScript.Echo "function: " & Err.Number & " " & Err.Description & ", deep enough: " & (deepest > 100)
Err.Clear
Nested 0
WScript.Echo "sub: " & Err.Number & ", deep enough: " & (deepest > 100)
On Error GoTo 0
WScript.Echo "still running: " & Len(String(1000, "y"))
