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
' (Calls that compiled code makes, in assignments: top-level code without a
' loop runs by the tree, and so do the arguments of WScript.Echo.)
Dim r1, r2, r3, r4, r5, r6
Sub Show()
    WScript.Echo r1, r2, r3, r4, r5, r6
End Sub
Sub Values()
    r1 = Twice(v - 1): r2 = Twice(v * w): r3 = Twice(v): r4 = Twice(7): r5 = Twice(-w): r6 = Twice(v / 8)
    Show
    r1 = Pair(v + 1, w - 1): r2 = Pair(s & "t", v): r3 = Pair("a" & s, s & "b"): r4 = Pair(v, s)
    r5 = Pair(Pair(v, w), Pair(w, v)): r6 = Pair(v - 1, Twice(w))
    Show
    r1 = Fact(10): r2 = FactRight(10): r3 = Fact(12) * Fact(3): r4 = w * Fact(5): r5 = Fact(5) * w
    r6 = (w + 1) * Fact(w + 2)
    Show
    r1 = Twice(v - 1) + Twice(v - 2): r2 = Twice(Twice(v - 1)): r3 = Pair(Twice(w + 1), Text(v - 1))
    r4 = Text(v + 1) & Text(w + 1): r5 = Len(Text(v + 1)): r6 = TypeName(Nothing0())
    Show
    Touch s
    r1 = s: r2 = v - Twice(w + 1): r3 = (v - 1) * Twice(w - 1) + Twice(w * 3): r4 = IsEmpty(Nothing0())
    r5 = Text(v) & s & Text(w): r6 = Twice(v - 1) - Twice(w - 1) * Twice(w + 1)
    Show
    Dim k, t
    t = 0
    For k = 1 To 3
        t = t + Twice(k + 1) * Twice(k - 1) - Fact(k + 1)
    Next
    WScript.Echo t
End Sub
Values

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
Sub ByTheTree()
    r1 = Evaluates(v + 1): r2 = Executes(w + 1): r3 = Loops(w + 1): r4 = Big(w - 1)
    r5 = Twice(Evaluates(w - 1)) & Loops(w - 1) & Big(v * 0): r6 = Big(v) & Loops(v - 17)
    Show
End Sub
ByTheTree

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
Dim got
Sub Failures()
    r1 = Leaves(v - 1): r2 = Leaves(v - 20): r3 = Fails(w + 1)
    WScript.Echo r1, r2, r3
    On Error Resume Next
    got = "kept"
    got = Fails(v - 1)
    WScript.Echo Err.Number, Err.Description, got
    Err.Clear
    got = Twice(v - 1) + Fails(w + 2)
    WScript.Echo Err.Number, got
    Err.Clear
    got = Pair(Fails(w + 2), Twice(v - 1))
    WScript.Echo Err.Number, got, Twice(v + 1)
End Sub
Failures

' A function's own name in code that Execute runs in its frame: a call of
' the function (by the tree), and its value.
Function Countdown(n)
    If n <= 0 Then
        Countdown = "done"
    Else
        Execute "Countdown = Countdown(n - 1) & n"
    End If
End Function
Function CountdownLoop(n)
    Dim k, t
    For k = 1 To 2
        Execute "t = t & Countdown(n - k)"
    Next
    CountdownLoop = t & Twice(n - 1)
End Function
WScript.Echo Countdown(3), CountdownLoop(4)

' Deep recursion, and its limit.
' The run gets a 64 MB native stack (compiled_calls_in_place.stack): run by the tree, each level
' takes native stack, and a sanitized build holds only some 2,000 of them in 8 MB.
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

' Once a global variable is made a procedure, a body that reads globals runs by
' the tree: the arguments computed in place go to the frame the tree makes.
Dim madeLater
Function ReadsGlobal(n)
    ReadsGlobal = n + v
End Function
Function CallsIt(n)
    Dim a, b, c
    a = ReadsGlobal(n + 1): b = Twice(ReadsGlobal(n - 1)): c = Pair(ReadsGlobal(n * 2), n - 1)
    CallsIt = a & " " & b & " " & c & " " & Twice(n + 3)
End Function
WScript.Echo CallsIt(w)
ExecuteGlobal "Function madeLater(): madeLater = 1: End Function"
WScript.Echo CallsIt(w), madeLater()
