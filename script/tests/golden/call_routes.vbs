' Procedure calls whose arguments go straight into the callee's frame, next to the
' same calls taking the general route (an array element passed by reference).
Dim trail, g, arr(3), x

Sub Inc(ByRef n) : n = n + 1 : End Sub
Sub Twice(ByRef n) : Inc n : Inc n : End Sub
Sub ThroughCall(n) : Call Twice(n) : End Sub
Sub ThroughParens(n) : Inc (n) : End Sub
Function Scale(ByRef n) : n = n * 10 : Scale = n + 1 : End Function

g = 1
Twice g : ThroughCall g : ThroughParens g
arr(1) = 1
Twice arr(1) : ThroughCall arr(1) : ThroughParens arr(1)
WScript.Echo "byref_through_nested_calls: " & g & " " & arr(1)
Dim grid(2, 2)
grid(1, 2) = 7
Twice grid(1, 2)
WScript.Echo "two_dimensional_element: " & grid(1, 2)
g = 2 : arr(0) = 2
WScript.Echo "function_byref: " & Scale(g) & " " & g & " " & Scale(arr(0)) & " " & arr(0) & " " & Scale((g)) & " " & g

Sub Both(ByRef p, ByRef q) : p = p + 1 : q = q + 10 : End Sub
g = 0 : arr(2) = 0
Both g, g : Both arr(2), g
WScript.Echo "same_variable_twice: " & g & " " & arr(2)

Sub Accumulate(ByRef total, depth)
    If depth = 0 Then Exit Sub
    total = total + depth
    Accumulate total, depth - 1
End Sub
g = 0 : arr(3) = 0
Accumulate g, 10 : Accumulate arr(3), 10
WScript.Echo "recursion_byref: " & g & " " & arr(3)

' An argument that fails: the call never happens and the assignment is skipped.
Function Boom() : Boom = 1 / 0 : End Function
Function Pair(ByRef a, ByRef b) : a = "pair ran" : Pair = "ran" : End Function
On Error Resume Next
g = "g" : x = "keep"
x = Pair(g, Boom())
WScript.Echo "failing_second_argument: " & x & " " & g & " " & Err.Number
Err.Clear
arr(0) = "a"
x = Pair(arr(0), Boom())
WScript.Echo "failing_second_argument_general: " & x & " " & arr(0) & " " & Err.Number
Err.Clear
WScript.Echo "statement_skipped_on_failing_argument " & Boom()
WScript.Echo "after_skipped_statement: " & Err.Number
Err.Clear
x = Pair(g)
WScript.Echo "too_few_arguments: " & x & " " & Err.Number
Err.Clear
x = Pair(g, g, g)
WScript.Echo "too_many_arguments: " & x & " " & Err.Number
Err.Clear
Pair arr(0), arr(1), arr(2)
WScript.Echo "too_many_arguments_general: " & Err.Number
Err.Clear

' A callee that fails after assigning its by-reference parameter.
Function Fails(ByRef a) : trail = trail & "in" : a = "touched" : Err.Raise 5 : trail = trail & " never" : End Function
g = "g" : x = "keep"
x = Fails(g)
WScript.Echo "callee_error: " & x & " " & g & " " & Err.Number & " " & trail
Err.Clear

' Runaway recursion inside an argument is caught; calls work afterwards.
Function Spiral(n) : Spiral = Spiral(Spiral(n + 1)) : End Function
Function Deeper(ByRef a) : Deeper = Deeper(arr(1)) : End Function
x = Spiral(0)
WScript.Echo "recursion_in_argument: " & Err.Number
Err.Clear
x = Deeper(arr(1))
WScript.Echo "recursion_general_route: " & Err.Number
Err.Clear
On Error GoTo 0
Function Fib(n) : If n < 2 Then Fib = n Else Fib = Fib(n - 1) + Fib(n - 2)
End Function
Function Depth(n) : If n = 0 Then Depth = 0 Else Depth = 1 + Depth(n - 1)
End Function
WScript.Echo "after_overflow: " & Fib(15) & " " & Depth(200)

' The function's own name: its value so far, or a recursive call with arguments.
Function Acc(n)
    Acc = n
    If n > 0 Then Acc = Acc + Acc(n - 1)
End Function
Function Early(flag)
    Early = "early"
    If flag Then Exit Function
    Early = "late"
End Function
WScript.Echo "own_name: " & Acc(5) & " " & Early(True) & " " & Early(False)

' A function redefined by ExecuteGlobal is the one called from then on, even
' from a call site that has called the old one.
ExecuteGlobal "Function Dyn(a) : Dyn = ""first:"" & a : End Function"
Dim i, seen
For i = 1 To 3
    seen = seen & Dyn((i)) & " "
    If i = 2 Then ExecuteGlobal "Function Dyn(ByRef a) : a = a & ""*"" : Dyn = ""second:"" & a : End Function"
Next
g = "v"
WScript.Echo "redefined: " & seen & Dyn(g) & " " & g

' Procedures reached through GetRef and Eval.
Function Square(v) : Square = v * v : End Function
Function Apply(f, v) : Apply = f(v) : End Function
Function Countdown(n)
    If n = 0 Then Countdown = "go" Else Countdown = n & " " & Eval("Countdown(" & (n - 1) & ")")
End Function
Dim bump : Set bump = GetRef("Inc")
g = 1
bump g : bump (g) : Call bump(g)
WScript.Echo "getref: " & Apply(GetRef("Square"), 7) & " " & g & " eval: " & Countdown(3)
