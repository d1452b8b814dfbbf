' How a comparison reads its two sides, where Windows and the reference part.
' Windows: a Single against a Double compares at the Single's precision; a
' string against a Boolean never reads the string as a number ("-1" = True is
' False) but compares the Boolean's word, case and all; a string literal
' against a number literal that it does not read as is a type mismatch (13),
' except in Select Case.
' The reference's rules stand for the rest: a string literal against a number
' variable compares texts, a number literal against a string variable compares
' numbers when the string is one, and two variables put a number before a string.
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
        Show = expr & ": " & v
    End If
End Function

Dim single1, double1, five, abc, nums, t
single1 = CSng(0.1) : double1 = 0.1 : five = 5 : abc = "abc" : nums = "5" : t = True

Dim cases, c
cases = Array( _
    "CSng(0.1) = 0.1", "0.1 = CSng(0.1)", "single1 = double1", "single1 < double1", "CSng(0.1) = CDbl(CSng(0.1))", _
    "CSng(1.5) = 1.5", "CSng(0.1) = 1", _
    """-1"" = True", """0"" = False", """True"" = True", """true"" = True", """False"" <> False", "t = ""True""", _
    "t = ""-1""", _
    """abc"" = 5", """"" > 0", """abc"" = #1/15/2024#", """abc"" < 2.5", """5"" = 5", """5"" > 4", _
    """abc"" = five", "abc = 5", "nums = 5", "abc > five", """5"" = five")
For Each c In cases
    WScript.Echo Show(c)
Next

' Select Case compares a string literal with a number literal without error.
Err.Clear
Select Case 3
Case "test"
    WScript.Echo "Select Case 3: Case ""test"""
Case 3
    WScript.Echo "Select Case 3: Case 3, error " & Err.Number
End Select
