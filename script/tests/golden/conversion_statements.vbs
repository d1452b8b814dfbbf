' A conversion function named as a statement raises 458 on Windows, after its
' argument has been converted (so a bad argument gives its own error first).
' CByte(True) is 255, True's bits in a Byte; DateValue takes a date or its
' text, and a plain number is a type mismatch (Windows).
On Error Resume Next

Dim names, i, x
names = Array("CBool", "CByte", "CCur", "CDate", "CDbl", "CInt", "CLng", "CSng", "CStr")
For i = 0 To UBound(names)
    Err.Clear
    Execute "Call " & names(i) & "(1)"
    WScript.Echo "Call " & names(i) & "(1): " & Err.Number
    Err.Clear
    Execute names(i) & " 1"
    WScript.Echo names(i) & " 1: " & Err.Number
Next
Err.Clear
Call CByte("abc") : WScript.Echo "Call CByte(""abc""): " & Err.Number : Err.Clear
Call CInt(Null) : WScript.Echo "Call CInt(Null): " & Err.Number : Err.Clear
Call CByte(300) : WScript.Echo "Call CByte(300): " & Err.Number : Err.Clear
x = CByte(1) : WScript.Echo "x = CByte(1): " & Err.Number & " " & TypeName(x) : Err.Clear
Call Hex(255) : WScript.Echo "Call Hex(255): " & Err.Number : Err.Clear
Call Len("ab") : WScript.Echo "Call Len(""ab""): " & Err.Number : Err.Clear

x = CByte(True) : WScript.Echo "CByte(True): " & TypeName(x) & " " & x
x = CByte(False) : WScript.Echo "CByte(False): " & TypeName(x) & " " & x
x = CByte(-1) : WScript.Echo "CByte(-1): error " & Err.Number : Err.Clear
x = CByte("True") : WScript.Echo "CByte(""True""): error " & Err.Number : Err.Clear

x = DateValue(44000) : WScript.Echo "DateValue(44000): error " & Err.Number : Err.Clear
x = DateValue(1.5) : WScript.Echo "DateValue(1.5): error " & Err.Number : Err.Clear
x = DateValue(#6/18/2020 3:00:00 PM#) : WScript.Echo "DateValue(a date): " & TypeName(x) & " " & Year(x) & "-" & Month(x) & "-" & Day(x) & " " & Hour(x)
x = DateValue("6/18/2020") : WScript.Echo "DateValue(""6/18/2020""): " & TypeName(x) & " " & Year(x) & "-" & Month(x) & "-" & Day(x)
