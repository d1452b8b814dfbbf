' SetLocale decides how numbers, money and dates are written and read. Every
' expression below runs in each locale that has facts of its own, by name and
' by identifier; an error shows as its number. A point parts a date only in a
' locale that writes its dates with one ("31.12.2020" is no date to en-US on
' Windows).
Option Explicit
On Error Resume Next

Dim d : d = DateSerial(2020, 12, 31) + TimeSerial(15, 4, 5)

Dim writes : writes = Array( _
    "FormatNumber(-1234567.891)", "FormatNumber(0.5, 1, 0)", "FormatNumber(1234.5, 0, -2, -2, 0)", _
    "FormatNumber(-5, 2, -2, -1)", "FormatCurrency(1234.5)", "FormatCurrency(-1234.5)", _
    "FormatCurrency(-1234.5, 2, -2, 0)", "FormatCurrency(-0.5, -1, 0, -1)", "FormatPercent(-0.256, 1)", _
    "CStr(-1.5)", "CStr(CSng(2.25))", "CStr(CCur(-3.75))", "CStr(1.5E+20)", """x"" & 0.5", _
    "CStr(d)", "CStr(DateSerial(2020, 1, 5))", "CStr(TimeSerial(9, 5, 0))", _
    "FormatDateTime(d, vbGeneralDate)", "FormatDateTime(d, vbLongDate)", _
    "FormatDateTime(DateSerial(2021, 3, 5), vbLongDate)", "FormatDateTime(d, vbShortDate)", _
    "FormatDateTime(d, vbLongTime)", "FormatDateTime(d, vbShortTime)", _
    "MonthName(3)", "MonthName(3, True)", "WeekdayName(1)", "WeekdayName(1, True)", _
    "WeekdayName(1, False, vbUseSystemDayOfWeek)", "Weekday(d, vbUseSystemDayOfWeek)", _
    "DatePart(""w"", d, 0)")

' Text read as numbers and dates; dates show as year-month-day.
Dim reads : reads = Array( _
    "CDbl(""1,5"")", "CDbl(""1.5"")", "CDbl(""1.234,5"")", "CDbl(""1,234.5"")", "CDbl(""1 234,5"")", _
    "IsNumeric(""2,5"")", "IsNumeric(""2.5"")", "CCur(""-1.234,56 €"")", "CCur(""(£1,234.56)"")", _
    """1,5"" + 1", "Ymd(#3/4/2020#)", "Ymd(CDate(""3/4/2020""))", "Ymd(CDate(""31/12/2020""))", "Ymd(CDate(""31.12.2020 15:04""))", _
    "Ymd(CDate(""5 March 2021""))", "Ymd(CDate(""5. März 2021""))", "Ymd(CDate(""5 mars 2021""))", _
    "Ymd(CDate(""5 марта 2021 г.""))", "IsDate(""jeudi 31 décembre 2020"")")

Function Ymd(x)
    Ymd = Year(x) & "-" & Month(x) & "-" & Day(x) & " " & Hour(x) & ":" & Minute(x)
End Function

Function Show(expression)
    Dim v
    On Error Resume Next
    v = Eval(expression)
    If Err.Number <> 0 Then
        Show = "error " & Err.Number
    Else
        Show = v & " (" & TypeName(v) & ")"
    End If
End Function

Dim locale, e
For Each locale In Array("en-US", 2057, "de-de", 1036, "RU_ru")
    SetLocale locale
    WScript.Echo "== " & locale & " (" & GetLocale() & ")"
    For Each e In writes
        WScript.Echo e & " = " & Show(e)
    Next
    For Each e In reads
        WScript.Echo e & " = " & Show(e)
    Next
Next

' A Currency is formatted from its own digits, not through a Double.
SetLocale "en-US"
WScript.Echo "== Currency exactly"
For Each e In Array("FormatCurrency(CCur(""922337203685477.5807""))", _
                    "FormatNumber(CCur(""-922337203685477.5808""), 4)", _
                    "FormatNumber(CCur(""0.125""), 2)", "FormatNumber(CCur(""0.0005""), 3, 0)", _
                    "FormatPercent(CCur(""92233720368547.7581""), 3)")
    WScript.Echo e & " = " & Show(e)
Next
