' The byte forms of the string functions see a string as its UTF-16 bytes, low
' byte first. As Windows has them, AscB gives a Byte and ChrB of a code that is
' no byte overflows (6). A result with an odd number of bytes keeps its last byte apart (Len 0 for one byte).
On Error Resume Next

Function Codes(s)
    Dim i, r
    r = ""
    For i = 1 To Len(s)
        r = r & " " & Hex(AscW(Mid(s, i, 1)))
    Next
    Codes = "[" & Trim(r) & "]"
End Function

Sub Show(label, value)
    If Err.Number <> 0 Then
        WScript.Echo label & ": error " & Err.Number & " " & Err.Description
        Err.Clear
    ElseIf IsNull(value) Then
        WScript.Echo label & ": Null"
    ElseIf VarType(value) = vbString Then
        WScript.Echo label & ": " & Codes(value) & " LenB " & LenB(value)
    Else
        WScript.Echo label & ": " & value & " " & TypeName(value)
    End If
End Sub

Dim v, cases, c
' Lengths, single bytes, slices and searches. InStrB with three arguments takes
' them as start, string1, string2, so a text start is a type mismatch.
cases = Array( _
    "LenB(""abc"")", "LenB("""")", "LenB(12)", "LenB(Null)", "LenB(ChrW(&H20AC))", _
    "AscB(""A"")", "AscB(ChrW(&H20AC))", "AscB(ChrW(&H1234) & ""x"")", _
    "ChrB(65)", "ChrB(0)", "ChrB(255)", "AscB(ChrB(200))", _
    "LeftB(""abc"", 2)", "LeftB(""abc"", 3)", "LeftB(""abc"", 0)", "LeftB(""abc"", 99)", "LeftB(Null, 1)", _
    "RightB(""abc"", 2)", "RightB(""abc"", 3)", "RightB(""abc"", 99)", "RightB(Null, 1)", _
    "MidB(""abcd"", 3)", "MidB(""abcd"", 3, 2)", "MidB(""abcd"", 2, 2)", "MidB(""abcd"", 4, 1)", _
    "MidB(""abcd"", 9)", "MidB(""abcd"", 1, 0)", "MidB(Null, 1)", "MidB(ChrW(&H4142), 2, 1)", _
    "InStrB(""abcabc"", ""c"")", "InStrB(4, ""abcabc"", ""c"")", "InStrB(""abc"", ""z"")", _
    "InStrB(""abc"", """")", "InStrB(3, ""abc"", """")", "InStrB(7, ""abc"", ""a"")", _
    "InStrB(1, ""aBc"", ""b"", 1)", "InStrB(1, ""aBc"", ""b"", 0)", "InStrB(""aBc"", ""b"", 1)", "InStrB(Null, ""a"")", "InStrB(""a"", Null)", _
    "InStrB(ChrW(&H6100) & ""b"", ""b"")", "InStrB(""ab"", ChrW(&H6200))")
For Each c In cases
    v = Eval(c)
    Show c, v
Next

' Errors: a Null count or start is 94, a negative count or a start below 1 is 5,
' a code outside 0..255 is 5, an empty string has no first byte.
cases = Array( _
    "AscB("""")", "AscB(Null)", "ChrB(256)", "ChrB(-1)", "ChrB(Null)", "ChrB(""x"")", _
    "LeftB(""abc"", -1)", "LeftB(""abc"", Null)", "RightB(""abc"", -1)", "RightB(""abc"", Null)", _
    "MidB(""abc"", 0)", "MidB(""abc"", 1, -1)", "MidB(""abc"", Null)", "MidB(""abc"", 1, Null)", _
    "InStrB(0, ""abc"", ""a"")", "InStrB(Null, ""abc"", ""a"")", "InStrB(1, ""abc"", ""a"", 3)", _
    "LenB(Array(1))")
For Each c In cases
    v = Eval(c)
    Show c, v
Next

' Wrong argument counts do not compile.
Execute "v = LenB()"
Show "LenB()", Empty
Execute "v = MidB(""a"", 1, 1, 1)"
Show "MidB with four arguments", Empty
