' Which argument's Null a built-in answers, and in what order it checks its
' arguments. The lines follow Windows where it parts from the reference: a Null
' anywhere in InStrRev is 94, a Null length or start of Mid or any Null of
' MonthName is 94 before the other arguments' types are looked at, Weekday
' checks its first day before a Null date gives Null, and DateDiff of a Null
' date is Null as DateAdd and DatePart are (the reference's rule for dates).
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
    "DateDiff(""d"", Null, #1/2/2020#)", "DateDiff(""d"", #1/2/2020#, Null)", "DateDiff(Null, #1/2/2020#, #1/3/2020#)", _
    "DateDiff(""d"", #1/2/2020#, #1/5/2020#)", _
    "Weekday(Null)", "Weekday(Null, -1)", "Weekday(Null, 8)", "Weekday(Null, Null)", "Weekday(#1/2/2020#, Null)", _
    "Weekday(Null, 2)", "Weekday(#1/2/2020#, 2)", _
    "MonthName(Null)", "MonthName(""a"", Null)", "MonthName(3, Null)", "MonthName(""a"")", "MonthName(3)", _
    "Mid(""test"", ""a"", Null)", "Mid(""test"", Null)", "Mid(Null, ""a"")", "Mid(Null, 2)", "Mid(""test"", 2, 2)", _
    "InStrRev(Null, ""a"")", "InStrRev(""a"", Null)", "InStrRev(""abca"", ""a"", Null)", _
    "InStrRev(""abca"", ""a"", 3, Null)", "InStrRev(""abca"", ""a"")", _
    "Sgn(Null)", "Escape(Null)", "Unescape(Null)", "DateValue(Null)", "TimeValue(Null)")
For Each c In cases
    WScript.Echo Show(c)
Next
