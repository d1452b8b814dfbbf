' Prints one line, then computes without printing until the file named by its
' argument appears (the reader at the other end of the pipe makes it once it
' has read the line), giving up after 30 seconds.
Dim fso, started
Set fso = CreateObject("Scripting.FileSystemObject")
WScript.Echo "ready"
started = Now
Do Until fso.FileExists(WScript.Arguments(0))
    If DateDiff("s", started, Now) > 30 Then
        WScript.Echo "gave up"
        WScript.Quit 1
    End If
Loop
WScript.Echo "released"
