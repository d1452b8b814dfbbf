' Calls whose callee's frame begins at the caller's own registers, its
' parameters where the arguments were computed: results and arguments of every
' kind, a value the caller holds across the call (which keeps the frame off
' its registers), calls side by side and inside each other's arguments, a
' callee smaller or larger than what is left of the caller's registers, one
' that runs code by the tree (Eval, Execute) or loops, errors and exits in the
' callee, and deep recursion.
Function Twice(n)
    Twice = n + n
End Function
Function Pair(a, b)
    Pair = a & "," & b
End Function
Function Fact(n)
    If n <= 1 Then
        Fact = 1
    Else
        Fact = n * Fact(n - 1)
    End If
End Function
Function FactRight(n)
    If n <= 1 Then
        FactRight = 1
    Else
        FactRight = FactRight(n - 1) * n
    End If
End Function
Function Text(n)
    Text = "<" & n & ">"
End Function
Function Nothing0()
End Function
Sub Touch(x)
    x = x & "!"
End Sub
Dim v, w, s
v = 20
w = 2
s = "s"
WScript.Echo Twice(v - 1), Twice(v * w), Twice(v), Twice(7), Twice(-w), Twice(v / 8)
WScript.Echo Pair(v + 1, w - 1), Pair(s & "t", v), Pair("a" & s, s & "b"), Pair(v, s)
WScript.Echo Fact(10), FactRight(10), Fact(12) * Fact(3), w * Fact(5), Fact(5) * w
WScript.Echo Twice(v - 1) + Twice(v - 2), Twice(Twice(v - 1)), Pair(Twice(w + 1), Text(v - 1))
WScript.Echo Text(v + 1) & Text(w + 1), Len(Text(v + 1)), TypeName(Nothing0()), IsEmpty(Nothing0())
Touch s
WScript.Echo s, v - Twice(w + 1), (v - 1) * Twice(w - 1) + Twice(w * 3)

' The callee runs code by the tree, over the caller's registers it does not use.
Function Evaluates(n)
    Evaluates = Eval("n * 3") + Twice(n - 1)
End Function
Function Executes(n)
    Dim r
    Execute "r = n & ""x"""
    Executes = r & Text(n + 1)
End Function
Function Loops(n)
    Dim k, t
    t = ""
    For k = 1 To n
        t = t & Text(k * 2)
    Next
    Loops = t
End Function
Function Big(n)
    Dim a, b, c, d, e, f
    a = n + 1: b = a + 1: c = b + 1: d = c + 1: e = d + 1: f = e + 1
    Big = Pair(a + b, c + d) & Pair(e + f, Text(f - 1))
End Function
WScript.Echo Evaluates(v + 1), Executes(w + 1), Loops(w + 1), Big(w - 1)
WScript.Echo Twice(Evaluates(w - 1)) & Loops(w - 1) & Big(v * 0)

' Errors and exits in the callee.
Function Fails(n)
    Fails = n * 2
    If n > 3 Then Err.Raise 5000 + n, "callee", "failed at " & n
    Fails = Fails + 1
End Function
Function Leaves(n)
    Leaves = "before " & n
    If n > 0 Then Exit Function
    Leaves = "after"
End Function
WScript.Echo Leaves(v - 1), Leaves(v - 20), Fails(w + 1)
On Error Resume Next
Dim got
got = "kept"
got = Fails(v - 1)
WScript.Echo Err.Number, Err.Description, got
Err.Clear
got = Twice(v - 1) + Fails(w + 2)
WScript.Echo Err.Number, got
Err.Clear
On Error GoTo 0

' Deep recursion, and its limit.
Function Depth(n)
    If n = 0 Then
        Depth = 0
    Else
        Depth = Depth(n - 1) + 1
    End If
End Function
WScript.Echo Depth(5000)
On Error Resume Next
got = Depth(10000000)
WScript.Echo Err.Number
On Error GoTo 0
WScript.Echo Depth(10), Twice(v - 1)
