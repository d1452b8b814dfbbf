' Statement forms VBScript accepts that a line-by-line reading would miss:
' block ends on the line of the last statement, every single-line If,
' keywords that are names, Not as an operand, bracketed names, parenthesised
' call targets and the lexing corners.

Sub OneLine() WScript.Echo "sub body on the header line" End Sub
OneLine
Sub Colons() : WScript.Echo "sub with colons" : End Sub
Colons
Function Twice(x) Twice = x * 2 End Function
WScript.Echo "function on one line:", Twice(21)
Class Tiny : Public v : End Class
Dim t : Set t = New Tiny : t.v = 7 : WScript.Echo "class on one line:", t.v

Sub Branch(c)
    If c Then WScript.Echo "  then" Else WScript.Echo "  else" End If
    If c Then : 
    If c Then Else WScript.Echo "  empty then, else"
    If c Then WScript.Echo "  colon then" : WScript.Echo "  second" Else WScript.Echo "  colon else"
    If c Then If Not c Then WScript.Echo "  inner then" Else WScript.Echo "  inner else"
End Sub
WScript.Echo "single-line If, True:"
Branch True
WScript.Echo "single-line If, False:"
Branch False
If True Then
    WScript.Echo "block If, End If after the statement" End If

Dim step : step = 3
Dim i, total : total = 0
For i = 1 To 9 Step step : total = total + i : Next
WScript.Echo "Dim step:", step, total
Class Props
    Public property
    Public Function [end]() : [end] = "member [end]" : End Function
End Class
Dim p : Set p = New Props
p.property = "member property" : WScript.Echo p.property
WScript.Echo p.end()

Dim a, b : a = True : b = False
WScript.Echo "a <> Not b:", a <> Not b
WScript.Echo "1 + Not 0:", 1 + Not 0
WScript.Echo "2 = Not 1 = 2 (Not takes the comparison):", 2 = Not 1 = 2
WScript.Echo "Not a = b And a:", Not a = b And a

[my var] = 42 : WScript.Echo "[my var]:", [my var]
Dim [x y] : [x y] = 5 : WScript.Echo "[x y]:", [x y] + 1
Sub [do it](n) : WScript.Echo "[do it]", n : End Sub
[do it] 1
Call [do it](2)

Class Counter
    Public n
    Public Function Bump() : n = n + 1 : Bump = n : End Function
    Public Sub Show() : WScript.Echo "counter", n : End Sub
End Class
Call (New Counter).Show()
Dim c : Set c = New Counter : c.n = 10
(c).Show
Call (c).Bump()
c.Show

Select Case 2
Case 1 WScript.Echo "case 1"
Case 2 WScript.Echo "case 2 on the label's line"
Case Else WScript.Echo "case else"
End Select
Dim hi : hi = "there"
WScript.Echo "x" &hi, &h1F, &O17

' Syntax errors through Eval, Execute and ExecuteGlobal are compilation errors.
Sub Compile(kind, code)
    On Error Resume Next
    Select Case kind
    Case "Eval" Eval code
    Case "Execute" Execute code
    Case "ExecuteGlobal" ExecuteGlobal code
    End Select
    WScript.Echo kind & " [" & code & "]: " & Err.Number & " " & Err.Description & " (" & Err.Source & ")"
End Sub
Compile "Eval", "1 +"
Compile "Eval", "a b"
Compile "Execute", "x = ""open"
Compile "Execute", "If x Then"
Compile "Execute", "Next"
Compile "ExecuteGlobal", "Sub"
Compile "ExecuteGlobal", "Exit Do"
