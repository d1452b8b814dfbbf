' Small programs of the kind published scripts are, on WScript.Shell: running
' a command and reading what it prints, building paths from the environment,
' and keeping a setting between runs in the registry.
Option Explicit
Dim shell, fso
Set shell = CreateObject("WScript.Shell")
Set fso = CreateObject("Scripting.FileSystemObject")

' Runs a command and gives back its output, as scripts wrap Exec.
Function CommandOutput(command)
    Dim proc, text
    Set proc = shell.Exec(command)
    Do While Not proc.StdOut.AtEndOfStream
        text = text & proc.StdOut.ReadLine() & vbCrLf
    Loop
    Do While proc.Status = 0
        WScript.Sleep 10
    Loop
    CommandOutput = text
End Function

' A work folder under %TEMP%, as scripts make one.
Dim work, logFile, log, i
work = shell.ExpandEnvironmentStrings("%TEMP%") & "\" & fso.GetTempName()
fso.CreateFolder work
For i = 1 To 3
    fso.CreateTextFile(work & "\file" & i & ".txt").Write String(i * 10, "x")
Next

' Counting lines a program prints.
Dim listing, lines
listing = CommandOutput("ls -1 " & Replace(work, "\", "/"))
lines = Split(Trim(Replace(listing, vbCrLf, " ")), " ")
WScript.Echo "files listed: " & (UBound(lines) + 1) & " (" & Join(lines, ", ") & ")"

' Sizes through the shell, summed by the script.
Dim total, parts, line
For Each line In Split(CommandOutput("cmd /c wc -c " & Replace(work, "\", "/") & "/*.txt"), vbCrLf)
    parts = Split(Trim(line), " ")
    If UBound(parts) >= 1 Then
        If parts(1) <> "total" Then total = total + CLng(parts(0))
    End If
Next
WScript.Echo "bytes in all: " & total

' A program's exit code says whether it succeeded.
If shell.Run("test -d " & Replace(work, "\", "/"), 0, True) = 0 Then WScript.Echo "the work folder is there"
If shell.Run("test -f " & Replace(work, "\", "/") & "/none.txt", 0, True) <> 0 Then WScript.Echo "none.txt is not"

' A setting kept from run to run: the registry's stand-in lives under the
' configuration folder, here one of this script's own.
shell.Environment("PROCESS")("XDG_CONFIG_HOME") = Replace(work, "\", "/") & "/config"
Function RunCount()
    On Error Resume Next
    RunCount = shell.RegRead("HKCU\Software\QorSample\Runs")
    If Err.Number <> 0 Then RunCount = 0
End Function
For i = 1 To 3
    shell.RegWrite "HKCU\Software\QorSample\Runs", RunCount() + 1, "REG_DWORD"
Next
WScript.Echo "runs counted: " & RunCount()
shell.RegDelete "HKCU\Software\QorSample\Runs"
WScript.Echo "after reset: " & RunCount()

fso.DeleteFolder Replace(work, "\", "/"), True
WScript.Echo "cleaned up: " & Not fso.FolderExists(work)
