' WScript.Shell: programs started with Run and Exec, the environment and its
' Windows names, the user's folders, the current folder, Popup and the
' registry's stand-in (kept, for this script, under a temporary folder).
Option Explicit
Dim sh, fso, env, folder, e, i, answer
Set sh = CreateObject("WScript.Shell")
Set fso = CreateObject("Scripting.FileSystemObject")
Set env = sh.Environment("PROCESS")
folder = fso.GetSpecialFolder(2) & "/" & fso.GetTempName()
fso.CreateFolder folder

Function Failure()
    Failure = "error " & Err.Number & " " & Err.Description
End Function

Sub Show(label, expression)
    Dim v
    On Error Resume Next
    v = Eval(expression)
    If Err.Number <> 0 Then WScript.Echo label & ": " & Failure() Else WScript.Echo label & ": " & v
End Sub

Sub Run(label, statement)
    On Error Resume Next
    ExecuteGlobal statement
    If Err.Number <> 0 Then WScript.Echo label & ": " & Failure() Else WScript.Echo label & ": ok"
End Sub

' ---- Run: the exit code when waiting, 0 when not ----
Show "true, waited", "sh.Run(""true"", 0, True)"
Show "false, waited", "sh.Run(""false"", 1, True)"
Show "exit 3 through sh", "sh.Run(""sh -c """"exit 3"""""", 0, True)"
Show "cmd /c", "sh.Run(""cmd /c exit 4"", 0, True)"
Show "cmd.exe /C", "sh.Run(""cmd.exe /C exit 5"", 0, True)"
Show "%COMSPEC% /c", "sh.Run(""%COMSPEC% /c exit 6"", 0, True)"
Show "a name with .exe", "sh.Run(""true.exe"", 0, True)"
Show "not waited", "sh.Run(""true"")"
Show "no such program", "sh.Run(""no-such-program-qor"", 0, True)"
Show "empty command", "sh.Run("""", 0, True)"
Show "a folder", "sh.Run(""/"", 0, True)"

' A command line is split as Windows splits one, and the program gets the words.
Dim words
Set e = sh.Exec("printf [%s]\n plain ""two words"" a\""b c\\\""d ""e""""f"" g\\h """" end")
Do While Not e.StdOut.AtEndOfStream
    words = words & e.StdOut.ReadLine()
Loop
WScript.Echo "words: " & words
' %NAME% is expanded in the command first.
env("QOR_SHELL_WORD") = "expanded"
Set e = sh.Exec("printf %s %QOR_SHELL_WORD%")
WScript.Echo "expanded: " & e.StdOut.ReadAll()
' No shell stands between: its characters reach the program as they are.
Set e = sh.Exec("printf %s $HOME;*")
WScript.Echo "no shell: " & e.StdOut.ReadAll()

' ---- Exec: the process's streams, status and exit code ----
Set e = sh.Exec("cat")
WScript.Echo "TypeName " & TypeName(e) & ", ProcessID given " & (e.ProcessID > 0)
e.StdIn.WriteLine "first line"
e.StdIn.Write "second"
e.StdIn.Close
WScript.Echo "cat gave back: " & Replace(e.StdOut.ReadAll(), vbLf, "|")
Do While e.Status = 0 : WScript.Sleep 5 : Loop
WScript.Echo "status " & e.Status & ", exit code " & e.ExitCode
Set e = sh.Exec("sh -c ""echo to out; echo to err >&2; exit 9""")
WScript.Echo "out [" & e.StdOut.ReadLine() & "], err [" & e.StdErr.ReadLine() & "], at end " & e.StdOut.AtEndOfStream
Do While e.Status = 0 : WScript.Sleep 5 : Loop
WScript.Echo "exit code " & e.ExitCode
Set e = sh.Exec("sleep 30")
WScript.Echo "running: status " & e.Status & ", exit code " & e.ExitCode
e.Terminate
Do While e.Status = 0 : WScript.Sleep 5 : Loop
WScript.Echo "terminated: status " & e.Status & ", exit code " & e.ExitCode
Show "Exec of no program", "sh.Exec(""no-such-program-qor"").Status"
Set e = sh.Exec("true")
Show "StdOut twice is one object", "e.StdOut Is e.StdOut"

' ---- The environment ----
env("QOR_SHELL_TEST") = "a value"
Show "set and read", "env(""QOR_SHELL_TEST"")"
Show "any case", "env(""qor_shell_test"")"
Set e = sh.Exec("sh -c ""printf %s \""$QOR_SHELL_TEST\""""")
WScript.Echo "seen by a child: " & e.StdOut.ReadAll()
Show "expanded", "sh.ExpandEnvironmentStrings(""[%QOR_SHELL_TEST%] [%Qor_Shell_Test%]"")"
Show "not set", "sh.ExpandEnvironmentStrings(""%QOR_NOT_SET% 100% %% %"")"
Show "missing reads empty", """["" & env(""QOR_NOT_SET"") & ""]"""
Show "the USER view", "sh.Environment(""USER"")(""QOR_SHELL_TEST"")"
Show "default view", "sh.Environment()(""QOR_SHELL_TEST"")"
env.Remove "QOR_SHELL_TEST"
Show "removed", """["" & env(""QOR_SHELL_TEST"") & ""]"""
Dim entry, listed
For Each entry In env
    If Left(entry, 15) = "QOR_SHELL_WORD=" Then listed = entry
Next
WScript.Echo "For Each gives NAME=value: " & listed
Show "Count counts them", "env.Count > 0"
' Windows' names stand for their Linux counterparts when not set.
env.Remove "USERPROFILE" : env.Remove "TEMP" : env.Remove "APPDATA"
env("HOME") = "/home/qor-test"
env("TMPDIR") = "/var/tmp"
env("XDG_CONFIG_HOME") = folder & "/config"
env("XDG_DATA_HOME") = ""
Show "USERPROFILE", "sh.ExpandEnvironmentStrings(""%USERPROFILE%"")"
Show "HOMEPATH", "sh.ExpandEnvironmentStrings(""%HOMEPATH%"")"
Show "TEMP and TMP", "sh.ExpandEnvironmentStrings(""%TEMP% %TMP%"")"
Show "APPDATA", "sh.ExpandEnvironmentStrings(""%APPDATA%"") = folder & ""/config"""
Show "LOCALAPPDATA", "sh.ExpandEnvironmentStrings(""%LOCALAPPDATA%"")"
Show "COMSPEC", "sh.ExpandEnvironmentStrings(""%ComSpec%"")"
Show "COMPUTERNAME", "sh.ExpandEnvironmentStrings(""%COMPUTERNAME%"") = CreateObject(""WScript.Network"").ComputerName"
Show "a set name wins", "sh.ExpandEnvironmentStrings(""%HOME%"")"

' ---- The user's folders ----
Show "Desktop", "sh.SpecialFolders(""Desktop"")"
Show "MyDocuments", "sh.SpecialFolders(""mydocuments"")"
Show "AppData", "sh.SpecialFolders(""AppData"") = folder & ""/config"""
Show "Startup", "sh.SpecialFolders(""Startup"") = folder & ""/config/autostart"""
Show "Programs", "sh.SpecialFolders(""Programs"")"
Show "unknown", """["" & sh.SpecialFolders(""Nowhere"") & ""]"""
fso.CreateFolder folder & "/config"
Dim dirs
Set dirs = fso.CreateTextFile(folder & "/config/user-dirs.dirs")
dirs.WriteLine "# written by xdg-user-dirs-update"
dirs.WriteLine "XDG_DESKTOP_DIR=""$HOME/Schreibtisch"""
dirs.WriteLine "XDG_DOCUMENTS_DIR=""/srv/docs"""
dirs.Close
Show "Desktop from user-dirs.dirs", "sh.SpecialFolders(""Desktop"")"
Show "MyDocuments from user-dirs.dirs", "sh.SpecialFolders(""MyDocuments"")"
Show "the collection", "sh.SpecialFolders.Count > 0"
Show "by index", "sh.SpecialFolders(0)"

' ---- The current folder ----
Dim was
was = sh.CurrentDirectory
sh.CurrentDirectory = folder
Show "changed", "sh.CurrentDirectory = folder"
Show "seen by FileSystemObject", "fso.GetAbsolutePathName(""x"") = folder & ""/x"""
Run "to a missing folder", "sh.CurrentDirectory = folder & ""/missing"""
sh.CurrentDirectory = was

' ---- Popup: MsgBox's box, with Popup's order of arguments ----
answer = sh.Popup("Shall we?", 5, "Question", vbYesNo)
WScript.Echo "Popup answered " & answer
WScript.Echo "Popup answered " & sh.Popup("Just so")

' ---- The registry's stand-in ----
Run "read a value not written", "WScript.Echo sh.RegRead(""HKCU\Software\QorTest\Name"")"
Run "write a string", "sh.RegWrite ""HKCU\Software\QorTest\Name"", ""a"" & vbTab & ""b\c"" & vbCrLf"
Run "write a number", "sh.RegWrite ""HKEY_CURRENT_USER\Software\QorTest\Count"", 42, ""REG_DWORD"""
Run "write an expandable string", "sh.RegWrite ""HKLM\Software\QorTest\Path"", ""%HOME%\bin"", ""REG_EXPAND_SZ"""
Run "write bytes", "sh.RegWrite ""HKCU\Software\QorTest\Bytes"", &H0102, ""REG_BINARY"""
Run "write a key's default", "sh.RegWrite ""HKCU\Software\QorTest\Sub\"", ""default"""
Run "write a bad type", "sh.RegWrite ""HKCU\Software\QorTest\Bad"", 1, ""REG_MULTI_SZ"""
Run "write a bad root", "sh.RegWrite ""HKXX\Software\QorTest\Bad"", 1"
Show "read the string", "Replace(Replace(sh.RegRead(""hkcu\software\qortest\name""), vbTab, ""<tab>""), vbCrLf, ""<crlf>"")"
Show "read the number", "TypeName(sh.RegRead(""HKCU\Software\QorTest\Count"")) & "" "" & sh.RegRead(""HKCU\Software\QorTest\Count"")"
Show "read the expandable string", "sh.RegRead(""HKEY_LOCAL_MACHINE\Software\QorTest\Path"")"
Show "read the bytes", "Join(sh.RegRead(""HKCU\Software\QorTest\Bytes""), "","")"
Show "read a key's default", "sh.RegRead(""HKCU\Software\QorTest\Sub\"")"
Show "read a key with no default", """["" & sh.RegRead(""HKCU\Software\QorTest\"") & ""]"""
Show "kept in the store", "fso.FileExists(folder & ""/config/qor/registry"")"
Run "delete a key that has keys", "sh.RegDelete ""HKCU\Software\QorTest\"""
Run "delete a value", "sh.RegDelete ""HKCU\Software\QorTest\Name"""
Run "delete it again", "sh.RegDelete ""HKCU\Software\QorTest\Name"""
Run "delete the inner key", "sh.RegDelete ""HKCU\Software\QorTest\Sub\"""
Run "delete the key", "sh.RegDelete ""HKCU\Software\QorTest\"""
Run "read after deleting", "WScript.Echo sh.RegRead(""HKCU\Software\QorTest\Count"")"
Show "the other root stays", "sh.RegRead(""HKLM\Software\QorTest\Path"")"

Show "no such member", "sh.SendKeys(""x"")"
fso.DeleteFolder folder, True
