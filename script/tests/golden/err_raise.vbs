' Err.Raise with all its arguments, the mapping of COM-style result codes to
' VBScript's error numbers, and what Err holds after each kind of statement.
On Error Resume Next

Sub Show(label)
    WScript.Echo label & ": " & Err.Number & " [" & Err.Source & "] [" & Err.Description & "] [" _
        & Err.HelpFile & "] " & Err.HelpContext
    Err.Clear
End Sub

Err.Raise 1000, "my.source", "my description", "help.chm", 42
Show "five arguments"
Err.Raise 2000, , , "only.hlp"
Show "help file alone"
Err.Raise 11
Show "a known number"
Err.Raise vbObjectError + 7, "obj"
Show "vbObjectError + 7"

Dim codes, c
codes = Array(&H8007000E, &H80070057, &H80004001, &H80020005, &H8002000B, &H800A0009, &H800A01A8, &H80004005)
For Each c In codes
    Err.Raise c
    WScript.Echo Hex(c) & " -> " & Err.Number & " " & Err.Description
    Err.Clear
Next

Err.Raise 0
Show "Raise 0"
Err.Raise 5 : Err.Clear
Show "after Clear"
Err.Raise 5
On Error Resume Next
Show "after On Error Resume Next"
Err.Raise 6
Dim x : x = 1
Show "an assignment leaves Err alone"

Sub Fails() : Err.Raise 9 : End Sub
Fails
Show "error raised inside a Sub without a handler"
