' Err after each statement kind under On Error Resume Next: a statement that
' fails leaves its error in Err and the script goes on; On Error Resume Next,
' On Error GoTo 0 and Err.Clear empty Err, a statement that succeeds does not.
' Err is one object for the whole script: what a procedure's own handler
' swallowed is still in Err after it returns (Windows' engine keeps it,
' although the Visual Basic reference says an Exit Sub clears it), and an
' error a procedure lets out reaches Err in the caller.
On Error Resume Next
Dim a, o, i, arr(2)

Sub Show(label)
    WScript.Echo label & ": " & Err.Number & " " & Err.Description
    Err.Clear
End Sub

Class Thing
    Public Value
    Property Let Checked(v)
        If v < 0 Then Err.Raise 380, "Thing", "Negative"
        Value = v
    End Property
End Class

a = 1 / 0 : Show "assignment"
arr(5) = 1 : Show "assignment to an element"
Set o = 5 : Show "Set of a non-object"
Set o = New Thing : o.Checked = -1 : Show "property assignment"
o.Missing 1 : Show "call of a missing method"
Set o = Nothing : o.Value = 1 : Show "member of Nothing"
NoSuchSub 1 : Show "call of an undefined name"
Call Abs("x") : Show "Call of a built-in"
ReDim a(-2) : Show "ReDim"
ReDim arr(3) : Show "ReDim of a fixed array"
Erase notDeclared : Show "Erase of an undeclared name"
If 1 / 0 Then
    Show "inside If after its header failed"
End If
Show "after If"
Select Case 1 / 0
    Case Else : WScript.Echo "no case runs"
End Select
Show "Select header"
For Each i In 5
    Show "inside For Each over a number"
Next
Show "after For Each"
Do While 1 / 0
    Show "inside Do after its header failed"
    Exit Do
Loop
Show "after Do"
i = 0
Do
    i = i + 1
Loop Until i / 0 Or i > 2
Show "Loop Until condition"
With 5
End With
Show "With over a non-object"
Execute "a = 1 / 0" : Show "Execute"
Err.Raise 1000, "here", "raised" : Show "Err.Raise"

' What empties Err.
Err.Raise 5 : On Error Resume Next : Show "On Error Resume Next"
Err.Raise 5 : On Error GoTo 0 : On Error Resume Next : Show "On Error GoTo 0"
Err.Raise 5 : Err.Clear : Show "Err.Clear"
Err.Raise 5 : a = 1 : Show "a statement that succeeds does not"

Sub Handles()
    On Error Resume Next
    Err.Raise 7
End Sub
Sub HandlesAndExits()
    On Error Resume Next
    Err.Raise 7
    Exit Sub
    WScript.Echo "not reached"
End Sub
Function HandlesAndAnswers()
    On Error Resume Next
    Err.Raise 7
    HandlesAndAnswers = "saw " & Err.Number
End Function
Sub Leaves()
    a = 1
End Sub
Sub Raises()
    Err.Raise 9
End Sub
Sub TurnsHandlingOff()
    On Error GoTo 0
    Err.Raise 10
End Sub

Handles : Show "after a procedure with its own handler"
HandlesAndExits : Show "after Exit Sub from one"
a = HandlesAndAnswers() : Show "after a function with its own handler, which answered " & a
Err.Raise 5 : Leaves : Show "after a procedure without a handler"
Raises : Show "an error let out of a procedure"
TurnsHandlingOff : Show "an error let out after On Error GoTo 0"
