' The logical operators over every plain subtype: the subtype and value of the
' result. Two Booleans give a Boolean, two Bytes a Byte, Integers mixed with
' Bytes or Booleans an Integer, anything else a Long. Null is an unknown value:
' Null And 0 is 0, Null Or x is x unless x is 0, x Imp y is (Not x) Or y.
' Then the quotients that stay Single, and the literal and Round subtypes.

Function Show(v)
    If IsNull(v) Then Show = "Null" Else Show = TypeName(v) & " " & v
End Function

Dim vals, names, i, j, line
vals = Array(Empty, Null, True, False, CByte(5), CInt(6), CLng(3), "12", CInt(0))
names = Array("Empty", "Null", "True", "False", "Byte 5", "Int 6", "Long 3", """12""", "Int 0")
For i = 0 To UBound(vals)
    For j = 0 To UBound(vals)
        line = names(i) & " op " & names(j) & ": And " & Show(vals(i) And vals(j)) _
            & " | Or " & Show(vals(i) Or vals(j)) & " | Xor " & Show(vals(i) Xor vals(j)) _
            & " | Eqv " & Show(vals(i) Eqv vals(j)) & " | Imp " & Show(vals(i) Imp vals(j))
        WScript.Echo line
    Next
    WScript.Echo "Not " & names(i) & ": " & Show(Not vals(i))
Next

Dim s : s = CSng(3)
WScript.Echo "Single / Integer: " & Show(s / CInt(2))
WScript.Echo "Byte / Single: " & Show(CByte(3) / CSng(2))
WScript.Echo "Single / Single: " & Show(s / s)
WScript.Echo "Single / Long: " & Show(s / CLng(2))
WScript.Echo "Single / Double: " & Show(s / 2.5)
WScript.Echo "Integer / Integer: " & Show(CInt(3) / CInt(2))
WScript.Echo "Single * Integer: " & Show(s * CInt(2)) & ", Single + Long: " & Show(s + CLng(1))

WScript.Echo "&H8000: " & Show(&H8000) & ", &HFFFF: " & Show(&HFFFF) & ", &H10000: " & Show(&H10000) _
    & ", &O177777: " & Show(&O177777) & ", &HFFFF&: " & Show(&HFFFF&)
WScript.Echo "Round(True): " & Show(Round(True)) & ", Round(False, 2): " & Show(Round(False, 2)) _
    & ", Round(CByte(7)): " & Show(Round(CByte(7))) & ", Round(2.5): " & Show(Round(2.5))
