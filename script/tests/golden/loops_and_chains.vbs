' For counters held in locals, globals, fields and by-reference parameters; the
' body changing its counter; every way out of a loop; concatenation chains that
' build in a temporary while their operands change.
Dim k, s, n, gk

For k = 1 To 3 : s = s & k : Next
WScript.Echo "global_counter: " & s & " end " & k & " " & TypeName(k)
Sub LocalLoop()
    Dim i, t
    For i = 10 To 1 Step -4 : t = t & i & "," : Next
    WScript.Echo "local_counter: " & t & " end " & i
End Sub
LocalLoop

Class Walker
    Public Pos, Log
    Public Sub Walk()
        For Pos = 1 To 6
            Skip
            Log = Log & Pos
        Next
    End Sub
    Private Sub Skip() : Pos = Pos + 1 : End Sub
End Class
Dim w : Set w = New Walker : w.Walk
WScript.Echo "field_counter_changed_by_method: " & w.Log & " end " & w.Pos

Sub Bump(ByRef v) : v = v + 2 : End Sub
s = ""
For k = 1 To 10 : Bump k : s = s & k & " " : Next
WScript.Echo "counter_changed_byref: " & s & "end " & k
Sub CountInto(ByRef c)
    Dim t
    For c = 1 To 3 : t = t & c : Next
    WScript.Echo "  counter_is_byref_parameter: " & t & " " & c
End Sub
Dim arr(2), outer
CountInto outer : CountInto arr(1)
WScript.Echo "caller_sees: " & outer & " " & arr(1)

Function Walk(depth)
    Dim here
    If depth = 0 Then Exit Function
    For gk = 1 To 2
        here = here & depth & ":" & gk & "(" & Walk(depth - 1) & ")"
    Next
    Walk = here
End Function
WScript.Echo "recursion_shares_global_counter: " & Walk(2) & " end " & gk

Dim hi, calls
Function Bound(v) : calls = calls & v : Bound = v : End Function
hi = 3 : n = 0
For k = 1 To hi : hi = 10 : n = n + 1 : Next
For k = Bound(1) To Bound(3) Step Bound(2) : Next
WScript.Echo "bounds_once: " & n & " " & calls & " end " & k
For k = 32760 To 32767 Step 5 : Next
WScript.Echo "counter_past_integer_range: " & k & " " & TypeName(k)
For k = 3 To 1 : s = "never" : Next
WScript.Echo "empty_range: " & k

' Exits
Dim i, j, t
For i = 1 To 3
    For j = 1 To 3
        If j = i Then Exit For
        t = t & i & j & " "
    Next
    If i = 2 Then Exit For
Next
WScript.Echo "exit_inner_then_outer: " & t & "i=" & i & " j=" & j
n = 0
Do
    n = n + 1
    Select Case n
        Case 3 : Exit Do
    End Select
Loop
WScript.Echo "exit_do_from_select: " & n
For Each k In Array("a", "b", "c")
    If k = "b" Then Exit For
Next
WScript.Echo "exit_for_each: " & k
Function FindFirst(target)
    Dim q
    FindFirst = "none"
    For q = 0 To 10
        Do While True
            If q = target Then FindFirst = "found " & q : Exit Function
            Exit Do
        Loop
    Next
End Function
Function FromWith()
    Dim m : Set m = New Walker
    m.Log = "with"
    With m
        For k = 1 To 5
            If k = 2 Then FromWith = .Log & k : Exit Function
        Next
    End With
End Function
WScript.Echo "exit_function_from_loops: " & FindFirst(4) & " " & FindFirst(20) & " " & FromWith()
Sub Stops(flag)
    If flag Then Exit Sub
    WScript.Echo "  stops_ran"
End Sub
Stops True : Stops False

' Concatenation chains
Dim a, b, c
a = "x" : b = a
a = a & "1" & a & "2"
WScript.Echo "chain_keeps_copies: " & a & " " & b
Function Grow() : a = a & "!" : Grow = "g" : End Function
a = "base"
c = a & Grow() & a
WScript.Echo "operand_changed_mid_chain: " & c & " " & a
a = "base"
c = Grow() & a & Grow()
WScript.Echo "left_call_first: " & c & " " & a
Dim e, nul : nul = Null
c = "a" & e & "b" & nul & "c" & 1.5 & True & CByte(3)
WScript.Echo "chain_of_mixed_values: " & c & " " & TypeName(nul & nul) & " " & TypeName(e & nul)
Sub Double(ByRef v) : v = v & v & "." : End Sub
a = "r" : Double a : b = a : Double a
WScript.Echo "self_append_byref: " & a & " " & b
Class Buffer
    Public Text
    Public Sub Add(v) : Text = Text & v : Me.Text = Me.Text & "|" : End Sub
End Class
Dim buf : Set buf = New Buffer
For k = 1 To 4 : buf.Add k : Next
b = buf.Text
buf.Add "z"
WScript.Echo "field_append: " & b & " " & buf.Text
a = ""
For k = 1 To 2000 : a = a & Chr(65 + k Mod 26) : Next
b = a
For k = 1 To 3 : a = a & k : Next
WScript.Echo "long_append: " & Len(a) & " " & Len(b) & " " & Right(a, 5) & " " & Right(b, 2)
