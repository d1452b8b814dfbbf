' A body's first statements read every kind of expression into registers that
' the calls before them left holding numbers and references: each must give
' what it gives in fresh ones (the value stack is not emptied between calls).
Dim g, h, arr, d
g = 5 : h = "text"
arr = Array(1, "two", 3.5, Null, Empty)
Set d = CreateObject("Scripting.Dictionary")
d.Add "a", 1
Function Deep(n, ByRef x, ByRef y)
    Dim a1, a2, a3
    a1 = n * 3 : a2 = n + 0.5 : a3 = x
    If n > 0 Then Deep = Deep(n - 1, x, y) + a1 Else Deep = a2
End Function
Class K
    Public v
    Public Default Function Item(i)
        Item = i * 2
    End Function
    Public Property Get P()
    End Property
End Class
Sub NoValue()
End Sub
Function Nothing1()
End Function
Function First1()
    First1 = TypeName(NoValue2()) & "|" & TypeName(Nothing1()) & "|" & TypeName(arr(3)) & "|" & TypeName(arr(4))
End Function
Function NoValue2()
End Function
Function First2()
    Dim o
    Set o = New K
    First2 = TypeName(o.P) & "|" & o(4) & "|" & TypeName(o.v) & "|" & TypeName(d.Item("missing")) & "|" & TypeName(Eval("Empty"))
End Function
Function First3(a, b)
    First3 = TypeName(a & b) & "|" & TypeName(-a) & "|" & TypeName(Not b) & "|" & (a = b) & "|" & TypeName(a \ 1) & "|" & IsEmpty(b)
End Function
Function First4()
    Dim i, s
    For Each i In arr
        s = s & TypeName(i) & ","
    Next
    For i = 1 To 0
        s = s & "never"
    Next
    First4 = s & TypeName(i)
End Function
Dim k
For k = 1 To 3
    WScript.Echo Deep(30, g, h)
    WScript.Echo First1()
    WScript.Echo Deep(30, g, h)
    WScript.Echo First2()
    WScript.Echo Deep(30, g, h)
    WScript.Echo First3(Empty, Null)
    WScript.Echo First3(7, Empty)
    WScript.Echo Deep(30, g, h)
    WScript.Echo First4()
Next
