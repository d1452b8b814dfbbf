' Matches that backtrack for a while (well past ten milliseconds) end as they
' would with all the time in the world: no match is False, not error 28, and a
' match found late is the same match.
Dim re, m
Set re = New RegExp
On Error Resume Next
re.Pattern = "(a+)+$"
WScript.Echo "nested repeat, no match:", re.Test(String(25, "a") & "b"), Err.Number
re.Pattern = "^(\w+\s?)*$"
WScript.Echo "words to the end, no match:", re.Test(String(24, "a") & "!"), Err.Number
re.Pattern = "(a+)+c|(a*)b"
Set m = re.Execute(String(24, "a") & "b")
WScript.Echo "found after the long way:", m.Count, m(0).FirstIndex, m(0).Length, Len(m(0).SubMatches(1)), _
             IsEmpty(m(0).SubMatches(0)), Err.Number
