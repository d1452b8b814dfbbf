' Byte strings of an odd number of bytes: the last byte is kept apart from the
' whole characters, so LenB counts it, Len does not, and & joins byte by byte.
Function Bytes(s)
    Dim i, r
    For i = 1 To LenB(s)
        r = r & " " & AscB(MidB(s, i, 1))
    Next
    Bytes = "LenB " & LenB(s) & " Len " & Len(s) & " [" & Trim(r) & "]"
End Function

Dim a, b, s, i
a = ChrB(65)
WScript.Echo "ChrB(65): " & Bytes(a) & " AscB " & AscB(a)
b = a & ChrB(66)
WScript.Echo "ChrB(65) & ChrB(66): " & Bytes(b) & " AscW " & Hex(AscW(b))
WScript.Echo "three bytes: " & Bytes(b & ChrB(67))
WScript.Echo "odd then text: " & Bytes(a & "Z")
WScript.Echo "text then odd: " & Bytes("Z" & a)
WScript.Echo "LeftB(""abc"", 3): " & Bytes(LeftB("abc", 3))
WScript.Echo "RightB(""abc"", 3): " & Bytes(RightB("abc", 3))
WScript.Echo "MidB(""abc"", 2, 3): " & Bytes(MidB("abc", 2, 3))
WScript.Echo "MidB of an odd string's tail: " & Bytes(MidB(b & ChrB(67), 3))
WScript.Echo "InStrB(odd, ChrB(67)): " & InStrB(b & ChrB(67), ChrB(67)) & ", InStrB(odd, ""C""): " & InStrB(b & ChrB(67), "C")
s = ""
For i = 1 To 5
    s = s & ChrB(47 + i)
Next
WScript.Echo "built in a loop: " & Bytes(s)
WScript.Echo "ChrB(0) & ChrB(0): " & Bytes(ChrB(0) & ChrB(0))
WScript.Echo "Null & odd: " & Bytes(Null & a) & ", odd & Empty: " & Bytes(a & Empty)
