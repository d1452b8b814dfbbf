' The error numbers Windows gives for arguments a built-in cannot take (the
' reference names none of these): Join of an object 438, of a Null item or a
' two-dimensional array 13; a compare mode outside 0 to 2 in Split and Filter 5;
' SetLocale of an identifier no locale has 447; ChrB of a code that is no byte
' 6 (overflow); the value of Randomize, which gives none, 13.
On Error Resume Next

Sub Report(what)
    WScript.Echo what & ": " & Err.Number
    Err.Clear
End Sub

Dim x, grid(1, 1), d
Set d = CreateObject("Scripting.Dictionary")
x = Join(d) : Report "Join(object)"
x = Join(Array(1, Null, 3)) : Report "Join(Array(1, Null, 3))"
x = Join(Array(Null)) : Report "Join(Array(Null))"
x = Join(grid) : Report "Join(two dimensions)"
x = Join(Array(1, Empty, "c"), "-") : WScript.Echo "Join(Array(1, Empty, ""c""), ""-""): " & x
x = Split("a,b", ",", -1, 3) : Report "Split with compare 3"
x = Split("a,b", ",", -1, -1) : Report "Split with compare -1"
x = Split("aXb", "x", -1, 1) : WScript.Echo "Split with compare 1: " & UBound(x)
x = Filter(Array("a", "b"), "a", True, 5) : Report "Filter with compare 5"
x = Filter(Array("a", "B"), "b", True, 1) : WScript.Echo "Filter with compare 1: " & Join(x)
x = SetLocale(99999) : Report "SetLocale(99999)"
x = SetLocale("xx-YY") : Report "SetLocale(""xx-YY"")"
x = ChrB(256) : Report "ChrB(256)"
x = ChrB(-1) : Report "ChrB(-1)"
x = LenB(ChrB(255)) : WScript.Echo "LenB(ChrB(255)): " & x
x = Randomize(0) : Report "x = Randomize(0)"
x = Randomize : Report "x = Randomize"
Randomize 0 : Report "Randomize 0"
Call Randomize(1) : Report "Call Randomize(1)"
Randomize : Report "Randomize"
