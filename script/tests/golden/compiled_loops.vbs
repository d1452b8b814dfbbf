' Statements inside loops (which run as compiled code) behave as the same
' statements elsewhere: errors, Resume Next, exits, temporaries, by-reference
' variables, and names that change what they are while the code runs.

Class Noisy
    Public Name
    Private Sub Class_Terminate()
        WScript.Echo "  terminate " & Name
    End Sub
    Public Default Property Get Value()
        Value = 10
    End Property
End Class

Function MakeNoisy(n)
    Set MakeNoisy = New Noisy
    MakeNoisy.Name = n
End Function

Dim i, j, s, a, r

WScript.Echo "-- arithmetic promotes as elsewhere"
s = 0
For i = 1 To 3
    s = s + 32767 * i
    WScript.Echo TypeName(s) & " " & s
Next
s = 2147483647
For i = 1 To 1
    s = s + i
Next
WScript.Echo TypeName(s) & " " & s
For i = 1 To 2
    WScript.Echo TypeName(i * 1.5) & " " & (i * 1.5) & " " & ("3" + i) & " " & ("a" & i & "b") & " " & (i \ 2) & " " & (7 Mod (i + 1))
Next

WScript.Echo "-- Resume Next inside a loop"
On Error Resume Next
For i = 1 To 3
    r = 10 / (i - 2)
    WScript.Echo i & ": err " & Err.Number & " r=" & r
    Err.Clear
Next
For i = 1 To 2
    If 1 / (i - 1) > 0 Then
        WScript.Echo i & ": in the If after a failed condition, err " & Err.Number
    Else
        WScript.Echo i & ": else"
    End If
    Err.Clear
Next
j = 0
Do While 1 / j > 0
    WScript.Echo "in Do after a failed pre-test, err " & Err.Number
    Err.Clear
    j = j + 1
    If j > 1 Then Exit Do
Loop
j = 0
Do
    j = j + 1
Loop While 1 / (j - 1) > 0
WScript.Echo "after a failed post-test, j=" & j & " err " & Err.Number
Err.Clear
For i = 1 To 2
    For j = "x" To 3
        WScript.Echo "  body once after a failed For header, err " & Err.Number
        Err.Clear
    Next
    WScript.Echo i & ": after it, err " & Err.Number
    Err.Clear
Next
On Error GoTo 0

WScript.Echo "-- exits"
For i = 1 To 5
    Select Case i
        Case 3
            Exit For
    End Select
    WScript.Echo "for " & i
Next
WScript.Echo "left at " & i
j = 0
Do
    j = j + 1
    While True
        If j = 2 Then Exit Do
        WScript.Echo "while " & j
        Exit Do
    Wend
Loop
WScript.Echo "do left at " & j

Function FirstOver(limit)
    Dim k
    For k = 1 To 100
        If k * k > limit Then
            FirstOver = k
            Exit Function
        End If
    Next
    FirstOver = -1
End Function
WScript.Echo "FirstOver(50) = " & FirstOver(50) & ", FirstOver(100000) = " & FirstOver(100000)

WScript.Echo "-- the counter"
For i = 1 To 10
    If i = 2 Then i = 8
    WScript.Echo "i=" & i
Next
WScript.Echo "after: " & i
For i = 1 To 3
    If i = 2 Then i = 2.5
    WScript.Echo "i=" & i & " " & TypeName(i)
Next
For i = 32766 To 32767
    WScript.Echo TypeName(i) & " " & i
Next
WScript.Echo "-- the counter's subtype as it steps"
For i = 32766 To 32769
    WScript.Echo TypeName(i) & " " & i
Next
WScript.Echo "after: " & TypeName(i) & " " & i
For i = -32767 To -32770 Step -1
    WScript.Echo TypeName(i) & " " & i
Next
WScript.Echo "after: " & TypeName(i) & " " & i
For i = 2147483646 To 2147483647
    WScript.Echo TypeName(i) & " " & i
Next
WScript.Echo "after: " & TypeName(i) & " " & i
For i = 1 To 5 Step CLng(2)
    WScript.Echo TypeName(i) & " " & i
Next
For i = 1 To 70000 Step 30000
    WScript.Echo TypeName(i) & " " & i
Next
WScript.Echo "after: " & TypeName(i) & " " & i
j = 0
For i = 100000 To 100010
    j = j + 1
    If j = 2 Then i = CInt(7)
    WScript.Echo TypeName(i) & " " & i
    If j = 4 Then Exit For
Next
For i = 1 To 5
    If i = 2 Then i = CLng(3)
    WScript.Echo TypeName(i) & " " & i
Next
For i = 10 To 1 Step -4
    If i = 6 Then i = CByte(5)
    WScript.Echo TypeName(i) & " " & i
Next
Sub CountInto(ByRef c)
    For c = 1 To 3
    Next
End Sub
CountInto j
WScript.Echo "a by-reference counter: " & TypeName(j) & " " & j

Sub Bump(ByRef x)
    Dim k
    For k = 1 To 3
        x = x * 2 + k
    Next
End Sub
s = 1
Bump s
WScript.Echo "by reference: " & s

WScript.Echo "-- arrays and default members"
ReDim a(4)
For i = 0 To 4
    a(i) = i * i
Next
s = 0
For i = 0 To 4
    s = s + a(i) * 2
Next
WScript.Echo "sum " & s
On Error Resume Next
For i = 4 To 6
    s = a(i) + 1
    WScript.Echo i & ": " & s & " err " & Err.Number
    Err.Clear
Next
On Error GoTo 0
Set a = MakeNoisy("holder")
For i = 1 To 2
    WScript.Echo "default " & (a + i)
Next
Set a = Nothing

WScript.Echo "-- temporaries go when their statement ends"
For i = 1 To 2
    If MakeNoisy("cond" & i) + i > 10 Then
        WScript.Echo "  branch " & i
    End If
    s = MakeNoisy("value" & i) * 2
    WScript.Echo "  stored " & s
Next

WScript.Echo "-- strings"
s = ""
For i = 1 To 5
    s = s & Chr(64 + i) & "-"
Next
WScript.Echo s
For i = 1 To 2
    WScript.Echo (("p" & i) & "q") & (i & "r")
Next

WScript.Echo "-- a global variable that later code makes a function"
Dim later
later = 5
Sub Check()
    Dim k
    For k = 1 To 2
        WScript.Echo "  later + k = " & (later + k)
    Next
End Sub
Check
ExecuteGlobal "Function later() : later = 100 : End Function"
Check

WScript.Echo "-- a register that held a string holds a number next time round"
For i = 1 To 4
    If i Mod 2 = 1 Then s = "7" Else s = 7
    r = (s + s) * 2
    WScript.Echo TypeName(s + s) & " " & r
Next

WScript.Echo "-- conditions on other values"
Dim v
For i = 1 To 4
    v = Array(Null, "10", "9", Empty)(i - 1)
    If v < "2" Then WScript.Echo i & ": below ""2"" as text" Else WScript.Echo i & ": not below ""2"""
    If v = 10 Then WScript.Echo i & ": equal to 10"
    If Not (v <> 10) Then WScript.Echo i & ": not unequal to 10"
Next
j = 0
Do Until j & "" = "3"
    j = j + 1
Loop
WScript.Echo "until text: " & j
On Error Resume Next
Set a = Nothing
For i = 1 To 2
    If a > i Then
        WScript.Echo i & ": in after a comparison that failed, err " & Err.Number
    End If
    Err.Clear
Next
j = 0
Do While a < 3
    WScript.Echo "in Do after a comparison that failed, err " & Err.Number
    Err.Clear
    j = j + 1
    If j = 2 Then Exit Do
Loop
On Error GoTo 0

' A loop that ends its procedure's body and fails under On Error Resume Next
' (its counter made a key, a string, by the For Each inside): the run goes on
' after the loop, at the body's end, and the function returns.
Function LastLoopFails(d)
    On Error Resume Next
    Dim k
    LastLoopFails = "returned"
    For k = 0 To 1
        For Each k In d
        Next
    Next
End Function
Dim keyed
Set keyed = CreateObject("Scripting.Dictionary")
keyed.Add "key", 1
WScript.Echo "failing last loop: " & LastLoopFails(keyed)
