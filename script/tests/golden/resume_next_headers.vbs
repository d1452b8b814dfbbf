' Under On Error Resume Next, an error in the header of a compound statement
' goes on with the next statement: for If, ElseIf, Do While/Until and While that
' is the first statement inside the block; a Select Case whose expression fails
' runs no case at all; For Each over a non-collection runs its body once; With
' over a non-object is 424 and its body runs.
On Error Resume Next
Dim zero : zero = 0

Sub Report(label)
    WScript.Echo label & ": err " & Err.Number
    Err.Clear
End Sub

If 1 / zero = 1 Then
    WScript.Echo "if: the Then block runs"
Else
    WScript.Echo "if: the Else block must not run"
End If
Report "after If"

If False Then
    WScript.Echo "elseif: the If block must not run"
ElseIf 1 / zero Then
    WScript.Echo "elseif: the ElseIf block runs"
Else
    WScript.Echo "elseif: the Else block must not run"
End If
Report "after ElseIf"

Select Case 1 / zero
Case Empty
    WScript.Echo "select: no case may run"
Case Else
    WScript.Echo "select: not even Case Else"
End Select
Report "after Select Case"

Dim n : n = 0
Do While 1 / zero
    n = n + 1
    If n = 3 Then Exit Do
Loop
Report "Do While ran its body " & n & " times"

n = 0
Do Until 1 / zero
    n = n + 1
    If n = 2 Then Exit Do
Loop
Report "Do Until ran its body " & n & " times"

n = 0
Do
    n = n + 1
Loop While 1 / zero
Report "Loop While left after " & n & " pass"

n = 0
Do
    While CLng("x")
        n = n + 1
        If n = 2 Then Exit Do
    Wend
Loop
Report "While ran its body " & n & " times, then"

Dim item : item = "before"
For Each item In 42
    WScript.Echo "for each: body runs once, item is " & item
Next
Report "after For Each over a number"
For Each item In Nothing
    WScript.Echo "for each: body runs once over Nothing"
Next
Report "after For Each over Nothing"

With 5
    WScript.Echo "with: the body runs, err " & Err.Number
    .Foo
    WScript.Echo "with: a member fails with " & Err.Number
End With
Report "after With"
