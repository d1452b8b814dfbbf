' InStrRev with a start past the end finds nothing, an empty string included
' (Windows: InStrRev("", "", 3) is 0); a start within the string finds the empty
' string there. Under en-US a point does not part a date: "15.03.2026" is no
' date on Windows, while slashes and dashes are, in either order of day and month.
On Error Resume Next

Function Show(expr)
    Dim v
    On Error Resume Next
    v = Eval(expr)
    If Err.Number <> 0 Then
        Show = expr & ": error " & Err.Number
    Else
        Show = expr & ": " & TypeName(v) & " " & v
    End If
End Function

Dim cases, c
cases = Array( _
    "InStrRev("""", """", 3)", "InStrRev("""", """")", "InStrRev(""abc"", """", 3)", "InStrRev(""abc"", """", 4)", _
    "InStrRev(""abc"", """")", "InStrRev(""abc"", ""c"", 4)", "InStrRev(""abcabc"", ""bc"", 5)", _
    "IsDate(""15.03.2026"")", "IsDate(""3.15.2026"")", "Day(""15.03.2026"")", "CDate(""15.03.2026"")", _
    "IsDate(""15/03/2026"")", "Day(""15/03/2026"")", "Day(""3/15/2026"")", "Month(""2026-03-15"")", _
    "IsDate(""12:30:15.5"")", "IsDate(""Mar. 15, 2026"")")
For Each c In cases
    WScript.Echo Show(c)
Next
SetLocale "de-DE"
WScript.Echo "de-DE " & Show("Day(""15.03.2026"")")
