' New RegExp makes the built-in object even where the script has a class of that
' name, as Windows does (the script's class stays for nothing else). Replace
' reads a Boolean replacement as its number, True as "-1" (Windows).
Class RegExp
    Public Pattern
    Public Function Replace(s, r) : Replace = "the script's class" : End Function
End Class

Dim re, replacements, i
Set re = New RegExp
WScript.Echo "New RegExp: " & TypeName(re)
re.Pattern = "b"
re.Global = True
replacements = Array(True, False, 6, 1.5, "x", "$&$&")
For i = 0 To UBound(replacements)
    WScript.Echo "Replace(""abcb"", " & TypeName(replacements(i)) & " " & replacements(i) & "): " & re.Replace("abcb", replacements(i))
Next
