' Calls that compiled code makes itself: recursion, results of every kind,
' by-reference and by-value arguments, the order arguments are taken in,
' errors and exits in the callee, Me in a method calling itself, terminators,
' a name redefined while a loop runs, wrong argument counts, and depth; and a
' host's named object or a constant given to a by-reference parameter (by value).
Function Fib(n)
    If n < 2 Then
        Fib = n
    Else
        Fib = Fib(n - 1) + Fib(n - 2)
    End If
End Function
Function Fact(n)
    If n <= 1 Then Fact = 1 Else Fact = n * Fact(n - 1)
End Function
Function Rev(s)
    If Len(s) <= 1 Then Rev = s Else Rev = Rev(Mid(s, 2)) & Left(s, 1)
End Function
Function Squares(n)
    Dim a(), k
    ReDim a(n - 1)
    For k = 0 To n - 1
        a(k) = k * k
    Next
    Squares = a
End Function
WScript.Echo Fib(15) & " " & Fact(20) & " " & TypeName(Fact(20)) & " " & Fact(7) & " " & TypeName(Fact(7))
WScript.Echo Rev("compiled calls") & " " & Join(Squares(5), ",")
WScript.Echo Fib(Fib(Fib(6)))

' By reference and by value.
Dim g, arr(2)
Sub Inc(x)
    x = x + 1
End Sub
Sub IncTwice(y)
    Inc y
    Inc y
End Sub
Sub Spoil(ByVal x)
    x = 99
End Sub
Sub Run()
    Dim loc, k
    loc = 1
    For k = 1 To 2
        Inc loc
        IncTwice loc
        Spoil loc
        Inc (loc)
        Inc loc + 0
        Inc 5
        Inc g
        Inc arr(1)
        Call Inc(arr(2))
    Next
    WScript.Echo "loc=" & loc & " g=" & g & " arr=" & Join(arr, ",")
End Sub
g = 10
Run

' Arguments are taken left to right, each before the next one runs code.
Dim v
Function Bump()
    v = v + 100
    Bump = 1
End Function
Function Pair(a, b)
    Pair = a & "/" & b
End Function
Function PairV(ByVal a, ByVal b)
    PairV = a & "/" & b
End Function
Sub Order()
    Dim k
    For k = 1 To 1
        v = 1
        WScript.Echo Pair(v, Bump()) & " " & PairV(v, Bump()) & " " & Pair(v + 0, Bump()) & " v=" & v
    Next
End Sub
Order

' Errors and exits in the callee.
Function Fails(n)
    Fails = "before"
    If n > 0 Then Fails = 1 / 0
    Fails = "after"
End Function
Function Guarded(n)
    On Error Resume Next
    Guarded = 1 / n
    If Err.Number <> 0 Then Guarded = "caught " & Err.Number
End Function
Function Early(n)
    Dim k
    For k = 1 To 10
        If k = n Then
            Early = k
            Exit Function
        End If
    Next
    Early = -1
End Function
Sub EarlySub(n)
    If n > 1 Then Exit Sub
    WScript.Echo "EarlySub ran to its end"
End Sub
Sub Errors()
    Dim k, r
    On Error Resume Next
    For k = 0 To 1
        r = "unset"
        r = Fails(k)
        WScript.Echo "Fails(" & k & ") gave " & r & ", Err " & Err.Number
        Err.Clear
    Next
    WScript.Echo Guarded(0) & " " & Guarded(4) & " " & Err.Number
    WScript.Echo Early(3) & " " & Early(20)
    EarlySub 1
    EarlySub 2
End Sub
Errors
Sub Uncaught()
    Dim k
    For k = 1 To 1
        WScript.Echo Fails(1)
    Next
End Sub
On Error Resume Next
Uncaught
WScript.Echo "Uncaught: " & Err.Number & " " & Err.Description
Err.Clear
On Error GoTo 0

' Me in a method that calls itself by its name.
Class Tree
    Public depthSeen
    Private scale
    Private Sub Class_Initialize()
        scale = 10
    End Sub
    Public Function Walk(n)
        depthSeen = depthSeen + 1
        If n = 0 Then Walk = scale Else Walk = n + Walk(n - 1)
    End Function
End Class
Dim t
Set t = New Tree
WScript.Echo t.Walk(5) & " " & t.depthSeen

' Terminators run when the callee's locals go, before the caller goes on.
Class Noisy
    Public name
    Private Sub Class_Terminate()
        WScript.Echo "terminate " & name
    End Sub
End Class
Function MakeNoisy(n)
    Dim o
    Set o = New Noisy
    o.name = "local" & n
    MakeNoisy = n * 2
End Function
Function GiveNoisy(n)
    Set GiveNoisy = New Noisy
    GiveNoisy.name = "given" & n
End Function
Sub Noises()
    Dim k, x
    For k = 1 To 2
        x = MakeNoisy(k)
        WScript.Echo "after MakeNoisy " & x
        WScript.Echo "name " & GiveNoisy(k).name
        WScript.Echo "after GiveNoisy"
    Next
End Sub
Noises

' A name redefined while the loop runs: the new procedure is called.
Function Twice(x)
    Twice = x * 2
End Function
Function Echoed(x)
    WScript.Echo "  (Echoed " & x & ")"
    Echoed = x
End Function
Sub Redefine()
    Dim k
    For k = 1 To 2
        WScript.Echo Twice(k) & " " & Twice(Echoed(k))
        ExecuteGlobal "Function Twice(x): Twice = x * 100: End Function"
    Next
End Sub
Redefine

' Counts that differ, Subs in expressions, results of Subs dropped.
Sub Two(a, b)
    WScript.Echo "Two " & a & " " & b
End Sub
Sub Counts()
    Dim k, r
    On Error Resume Next
    For k = 1 To 1
        Two 1
        WScript.Echo "Two 1: " & Err.Number
        Err.Clear
        r = Fib(1, 2)
        WScript.Echo "Fib(1, 2): " & Err.Number
        Err.Clear
        Two 3, 4
        Call Two(5, 6)
        Call Fib(3)
        r = Two(7, 8)
        WScript.Echo "r=" & TypeName(r) & " " & Err.Number
    Next
End Sub
Counts

' Depth: error 28, which the caller can handle, and everything still works after.
' The run gets a 64 MB native stack (compiled_calls.stack): run by the tree, each level
' takes native stack, and a sanitized build holds only some 2,000 of them in 8 MB.
Dim deepest
Function Deep(n)
    deepest = n
    Deep = Deep(n + 1)
End Function
Sub DeepLoop(n)
    Dim k
    For k = 1 To 1
        deepest = n
        DeepLoop n + 1
    Next
End Sub
' (Frames this wide fill the value stack before the calls' own limit.)
Function DeepWide(n)
    Dim a, b, c, d, e, f, g, h, i, j, k, l, m, o, p, q, r, s, t, u
    Dim a2, b2, c2, d2, e2, f2, g2, h2, i2, j2, k2, l2, m2, o2, p2, q2, r2, s2, t2
    deepest = n
    DeepWide = DeepWide(n + 1)
End Function
On Error Resume Next
x = Deep(1)
WScript.Echo "Deep: " & Err.Number & " " & (deepest > 10000)
Err.Clear
DeepLoop 1
WScript.Echo "DeepLoop: " & Err.Number & " " & (deepest > 5000)
Err.Clear
x = DeepWide(1)
WScript.Echo "DeepWide: " & Err.Number & " " & (deepest > 5000) & " " & (deepest < 200000)
Err.Clear
On Error GoTo 0
WScript.Echo Fib(20)

' Execute and Eval in a callee's scope, and With left by Exit Function.
Class Box
    Public size
End Class
Function Scoped(n)
    Dim hidden
    Execute "hidden = n * 3"
    Scoped = Eval("hidden + n")
End Function
Function InWith(b)
    With b
        .size = .size + 1
        If .size > 1 Then
            InWith = "left inside With at " & .size
            Exit Function
        End If
    End With
    InWith = "ran through " & b.size
End Function
Sub Scopes()
    Dim k, b
    Set b = New Box
    b.size = 0
    For k = 1 To 2
        WScript.Echo Scoped(k) & " " & InWith(b)
    Next
End Sub
Scopes

' A temporary of the caller's expression goes when the statement ends, also when
' a call is the expression's last step.
Function Pick(a, b)
    Pick = b
End Function
Sub Temporaries()
    Dim k, s
    For k = 1 To 1
        s = Pick((New Noisy) Is Nothing, 5)
        WScript.Echo "after Pick " & s
    Next
    ' (and those of a condition that fails under On Error Resume Next)
    On Error Resume Next
    For k = 1 To 1
        If ((New Noisy) Is Nothing) + s(3) Then WScript.Echo "in the branch " & Err.Number
        WScript.Echo "after the If"
    Next
End Sub
Temporaries

Sub Overwrite(x)
    x = 5
End Sub
Class Overwriter
    Public Sub Overwrite(x)
        x = 6
    End Sub
End Class
ExecuteGlobal "Const LIMIT = 10"
Sub NamedByValue()
    Dim k, o
    Set o = New Overwriter
    For k = 1 To 1
        Overwrite WScript
        o.Overwrite WScript
        Overwrite LIMIT
        o.Overwrite LIMIT
    Next
    WScript.Echo "named object and constant by reference: " & TypeName(WScript) & " " & LIMIT
End Sub
NamedByValue
