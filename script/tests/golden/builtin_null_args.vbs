' A Null argument of a built-in, by the language reference's entry for each
' function: Null out, error 94, or the function's own answer. Where Windows
' raises 94 instead of the Null the reference promises, Windows' answer stands:
' Escape, Unescape, Sgn, DateValue and TimeValue. Then the literal
' forms of Booleans in strings and the constants that were missing.
On Error Resume Next

Function Try(expr)
    Dim v
    On Error Resume Next
    v = Eval(expr)
    If Err.Number <> 0 Then
        Try = "error " & Err.Number
        Err.Clear
    ElseIf IsNull(v) Then
        Try = "Null"
    Else
        Try = TypeName(v) & " " & v
    End If
End Function

Dim cases, c
cases = Array( _
    "Len(Null)", "UCase(Null)", "LCase(Null)", "Trim(Null)", "LTrim(Null)", "RTrim(Null)", _
    "Left(Null, 1)", "Right(Null, 1)", "Mid(Null, 1)", "InStr(Null, ""a"")", "InStr(""a"", Null)", _
    "InStr(Null, ""a"", ""b"")", "StrComp(Null, ""a"")", "Escape(Null)", "Unescape(Null)", _
    "Replace(Null, ""a"", ""b"")", "Replace(""abc"", Null, ""b"")", "Replace(""abc"", ""a"", Null)", _
    "StrReverse(Null)", "Asc(Null)", "AscW(Null)", "Chr(Null)", "Space(Null)", "String(Null, ""a"")", _
    "String(2, Null)", "Join(Null)", "Split(Null)", "Filter(Null, ""a"")", "UBound(Null)", _
    "Hex(Null)", "Oct(Null)", "CStr(Null)", "CInt(Null)", "CBool(Null)", "CDate(Null)", _
    "Abs(Null)", "Int(Null)", "Fix(Null)", "Sgn(Null)", "Sqr(Null)", "Round(Null)", "Round(1.5, Null)", _
    "Year(Null)", "Month(Null)", "Day(Null)", "Hour(Null)", "Weekday(Null)", "DateValue(Null)", _
    "TimeValue(Null)", "DatePart(""yyyy"", Null)", "DateAdd(""d"", 1, Null)", "MonthName(Null)", _
    "IsNumeric(Null)", "IsDate(Null)", "VarType(Null)", "TypeName(Null)")
For Each c In cases
    WScript.Echo c & ": " & Try(c)
Next

cases = Array("CBool(""#TRUE#"")", "CBool(""#False#"")", "CBool(""tRUE"")", "CBool(""0"")", "CBool(""#yes#"")")
For Each c In cases
    WScript.Echo c & ": " & Try(c)
Next
WScript.Echo "vbUseSystem: " & vbUseSystem & ", vbUseSystemDayOfWeek: " & vbUseSystemDayOfWeek _
    & ", vbUseDefault: " & vbUseDefault & ", vbObjectError: " & vbObjectError
