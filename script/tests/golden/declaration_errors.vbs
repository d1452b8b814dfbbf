' The run-time errors of Dim, ReDim, Erase and New misuse, LBound/UBound of
' objects, an index on a member that holds no array, and a script class named
' like a built-in object, which New RegExp passes by for the built-in one (as on
' Windows). Dim takes only whole-number literals as bounds
' (compile error 1026, even for a constant); ReDim takes any expression.
On Error Resume Next

Sub Report(label)
    WScript.Echo label & ": " & Err.Number & " " & Err.Description
    Err.Clear
End Sub

Erase neverDeclared
Report "Erase of an undeclared name"
Dim scalar : scalar = 5
Erase scalar
Report "Erase of a scalar"
Dim fixed(3)
ReDim fixed(5)
Report "ReDim of a fixed array"
' Windows: a bound that is no number is still 10 without Preserve, but 5 with it.
ReDim fixed("abc")
Report "ReDim of a fixed array, bound ""abc"""
ReDim Preserve fixed(6)
Report "ReDim Preserve of a fixed array"
ReDim Preserve fixed("abc")
Report "ReDim Preserve of a fixed array, bound ""abc"""
Dim grow() : ReDim grow(2, 2)
ReDim Preserve grow(3, 3)
Report "ReDim Preserve of the first dimension"
ReDim grow(-2)
Report "ReDim below -1"
Const Size = 3
Dim bound : bound = 4
Dim code
For Each code In Array("Dim a(bound)", "Dim a(Size)", "Dim a(-1)", "Dim a(2.5)", "Dim a(1, bound)", _
                       "Class K : Dim f(bound) : End Class", "Dim a(&H3, 2) : n = UBound(a, 1)", _
                       "ReDim r(bound + Size) : n = UBound(r)")
    n = Empty
    ExecuteGlobal code
    WScript.Echo code & ": " & Err.Number & " " & Err.Description & " " & n
    Err.Clear
Next
Dim o
Set o = New NoSuchClass
Report "New of an unknown class"
o = New Holder
Report "New without Set"

Class Holder
    Public text, list
    Private Sub Class_Initialize() : text = "abc" : list = Array(1, 2, 3) : End Sub
End Class
Class ListBox
    Public Default Property Get Items() : Items = Array("a", "b") : End Property
End Class
Dim h : Set h = New Holder
Dim v
v = h.list(1)
Report "index on an array member (" & v & ")"
v = h.text(0)
Report "index on a string member"
h.text(0) = "x"
Report "indexed assignment to a string member"
v = UBound(Nothing)
Report "UBound(Nothing)"
v = LBound(h)
Report "LBound of an object without a default"
v = UBound(New ListBox)
Report "UBound of an object whose default is an array (" & v & ")"
v = UBound(Empty)
Report "UBound(Empty)"

Class RegExp
    Public Pattern
    Public Function Test(s) : Test = "script class: " & Pattern & " / " & s : End Function
End Class
Dim re : Set re = New RegExp
re.Pattern = "p"
WScript.Echo re.Test("s")
WScript.Echo TypeName(re)
