' The logical operators and Not on strings: a string is read as a number, else
' as one of the Boolean words "True", "False", "#TRUE#" and "#FALSE#" in any
' case, which then takes part as a Boolean. Windows does this (a script that
' tests `If Not s Then` with s = "False" runs there); the reference says
' nothing of it. Any other text is a type mismatch (13).
On Error Resume Next

Function Show(expr)
    Dim v
    On Error Resume Next
    v = Eval(expr)
    If Err.Number <> 0 Then
        Show = expr & ": error " & Err.Number
    ElseIf IsNull(v) Then
        Show = expr & ": Null"
    Else
        Show = expr & ": " & TypeName(v) & " " & v
    End If
End Function

Dim cases, c
cases = Array( _
    "Not ""False""", "Not ""true""", "Not ""#FALSE#""", "Not ""#True#""", "Not ""12""", "Not ""abc""", _
    """True"" And ""True""", """True"" And ""false""", """False"" Or ""#TRUE#""", """True"" Xor True", _
    """True"" Eqv ""False""", """False"" Imp ""False""", """True"" And 6", """#TRUE#"" Or 0", _
    "CByte(5) And ""True""", """False"" Or Null", """True"" And Null", """3"" And ""True""", _
    """yes"" And True", """True "" And True", """"" Or False")
For Each c In cases
    WScript.Echo Show(c)
Next

' The same through variables, and as the conditions of If and While.
Dim s, n
s = "False"
If Not s Then WScript.Echo "If Not ""False"": Then" Else WScript.Echo "If Not ""False"": Else"
s = "#TRUE#"
If s And True Then WScript.Echo "If ""#TRUE#"" And True: Then" Else WScript.Echo "If ""#TRUE#"" And True: Else"
n = 0
s = "TRUE"
While s And n < 2
    n = n + 1
Wend
WScript.Echo "While ""TRUE"" And n < 2: ran " & n & " times"
