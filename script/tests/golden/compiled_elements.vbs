' `name(index) = value` in compiled code: every kind of index, the array taken
' whole as a value, a variable that holds no array, an object given without Set,
' arrays passed by reference, and the errors, each against the general rule;
' then `name(index)` read, with every kind of index.
Class Holder
    Public Default Property Get Value()
        Value = "default"
    End Property
End Class
Class Store
    Private items(2)
    Public Default Property Let Item(i, v)
        items(i) = v & "!"
    End Property
    Public Function Show()
        Show = Join(items, ",")
    End Function
End Class
Sub Fill(arr, n)
    Dim k
    For k = 0 To n
        arr(k) = k * k
    Next
End Sub
Sub Elements()
    Dim a(4), b, s, k, idx, h, st, grid(1, 1), r, q
    On Error Resume Next
    For k = 0 To 0
        a(0) = 1
        a(1.5) = "one and a half"
        a("3") = "three"
        a(True) = "true"
        WScript.Echo "after True: " & Err.Number
        Err.Clear
        a(-1) = 5
        WScript.Echo "index -1: " & Err.Number
        Err.Clear
        a(5) = 5
        WScript.Echo "index 5: " & Err.Number
        Err.Clear
        a(Null) = 5
        WScript.Echo "index Null: " & Err.Number
        Err.Clear
        grid(1) = 5
        WScript.Echo "grid(1): " & Err.Number
        Err.Clear
        idx = 4
        a(idx) = a
        WScript.Echo "a(4) holds " & TypeName(a(4)) & " of " & UBound(a(4)) + 1 & ", its own 4th: " & TypeName(a(4)(4))
        Set h = New Holder
        a(2) = h
        WScript.Echo "object without Set: " & a(2)
        s = "text"
        s(0) = 1
        WScript.Echo "into a string: " & Err.Number
        Err.Clear
        Set st = New Store
        st(1) = "b"
        WScript.Echo "default Let: " & st.Show()
        b = Array(0, 0, 0, 0)
        Fill b, 3
        WScript.Echo "filled: " & Join(b, ",")
        r = b
        r(0) = "changed"
        WScript.Echo "copy apart: " & b(0) & " " & r(0)
        q = b
        q(1) = 7
        WScript.Echo "number into a copy: " & b(1) & " " & q(1)
        WScript.Echo Join(Array(a(0), a(1), a(2), a(3)), "|")
    Next
End Sub
Elements

Sub Reads()
    Dim a, m(2, 2), i, k, v, s
    a = Array(10, "two", 30, Null, Empty, 3.5)
    m(1, 2) = "m12"
    On Error Resume Next
    For k = 1 To 1
        For Each i In Array(0, 1, 5, -1, 6, 1.5, 2.5, "2", True, Null, Empty, CByte(2), 2147483647)
            v = "unset"
            v = a(i)
            s = s & TypeName(i) & ":" & Err.Number & ":" & TypeName(v) & ":" & v & " "
            Err.Clear
        Next
        v = m(1, 2) : s = s & v & " " & Err.Number & " " : Err.Clear
        v = m(1) : s = s & Err.Number & " " : Err.Clear
        v = k(0) : s = s & Err.Number & " " : Err.Clear
        i = 1 : v = a(i) & a(i + 1) : s = s & v & " "
    Next
    WScript.Echo s
End Sub
Reads

' An empty array (upper bound -1) lets no index in, neither to read nor to write,
' and a negative Long index is refused as a negative Integer is.
Sub EmptyArrays()
    Dim e, f, i, k, v, s
    e = Array()
    ReDim f(-1)
    On Error Resume Next
    For k = 1 To 1
        For Each i In Array(0, -1, 1, CLng(-70000), CLng(-2147483647))
            v = e(i) : s = s & Err.Number & " " : Err.Clear
            f(i) = 1 : s = s & Err.Number & " " : Err.Clear
        Next
    Next
    WScript.Echo "empty: " & s & UBound(e) & " " & UBound(f)
    ' The length an index is checked against follows ReDim, Preserve and Erase.
    Dim g, h(2), m
    s = ""
    For k = 1 To 1
        ReDim g(2) : g(2) = "two" : s = s & g(2) & " "
        ReDim Preserve g(5) : g(5) = "five" : s = s & g(2) & g(5) & " "
        ReDim Preserve g(1) : v = g(2) : s = s & Err.Number & " " : Err.Clear
        Erase g : v = g(0) : s = s & Err.Number & " " : Err.Clear
        g(0) = 1 : s = s & Err.Number & " " : Err.Clear
        h(1) = "kept" : Erase h : h(2) = "after" : s = s & TypeName(h(1)) & h(2) & " "
        ReDim m(1, 1) : v = m(1) : s = s & Err.Number & " " : Err.Clear
        v = m(1, 1) : s = s & Err.Number & " " : Err.Clear
    Next
    WScript.Echo "resized: " & s
End Sub
EmptyArrays
