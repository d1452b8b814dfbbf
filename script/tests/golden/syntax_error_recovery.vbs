' Texts that stop compiling part-way through a statement: each gives its
' compile error, and nothing of the half-built statement is left behind (the
' sanitizer build checks that no node leaks).
Sub Try(text)
    On Error Resume Next
    Execute text
    WScript.Echo text & " -> " & Err.Number & " " & Err.Description
    Err.Clear
End Sub

Try "Const a ="
Try "Const a"
Try "Const a = 1, b"
Try "Const a = 1, b = )"
