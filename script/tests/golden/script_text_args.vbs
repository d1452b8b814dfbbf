' What Eval, Execute, ExecuteGlobal and GetRef accept. Execute, ExecuteGlobal
' and GetRef take a string and nothing else: any other value, an object with a
' default value among them, is a type mismatch (13), as Windows does. Eval hands
' back Null and Empty as they are (Windows); any other value is converted as
' CStr converts it (a number, a Boolean or a date becomes its text, read as an
' expression; an object gives its default value), the reference's rule where
' nothing records Windows.
Class Code
    Public Default Property Get Text
        Text = "n = n + 10"
    End Property
End Class
Class Plain
End Class
Sub Announce()
End Sub

Dim n, r, f, i, names, values
n = 0
names = Array("42", "2.5", "True", "date", "Empty", "Null", "array", "Nothing", _
              "object with a default", "object without one", """Announce""")
values = Array(42, 2.5, True, #1/2/2003#, Empty, Null, Array("n = 1"), Nothing, _
               New Code, New Plain, "Announce")

Sub Try(kind, label, value)
    On Error Resume Next
    r = "-"
    Select Case kind
    Case "Execute": Execute value
    Case "ExecuteGlobal": ExecuteGlobal value
    Case "Eval": r = Eval(value)
    Case "GetRef": Set r = GetRef(value)
    End Select
    If Err.Number <> 0 Then
        WScript.Echo kind & " " & label & ": error " & Err.Number & " " & Err.Description
    ElseIf IsObject(r) Then
        WScript.Echo kind & " " & label & ": " & TypeName(r) & ", n = " & n
    Else
        WScript.Echo kind & " " & label & ": " & TypeName(r) & " " & r & ", n = " & n
    End If
End Sub

For Each f In Array("Execute", "ExecuteGlobal", "Eval", "GetRef")
    For i = 0 To UBound(names)
        Try f, names(i), values(i)
    Next
Next
