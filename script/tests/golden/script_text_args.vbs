' Eval, Execute, ExecuteGlobal and GetRef take text. Any other value is
' converted as CStr converts it: a number, a Boolean or a date becomes its text
' (then read as code, or as a name for GetRef), Empty is "", an object gives its
' default value; Null, an array, Nothing and an object without a default value
' raise what CStr raises.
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
