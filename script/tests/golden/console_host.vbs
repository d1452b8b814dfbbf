' The console host's WScript object, MsgBox and InputBox (standard input is empty).
WScript.Echo "name:", WScript.ScriptName
WScript.Echo "arguments:", WScript.Arguments.Count
WScript.Echo "echo_values:", 1, True, Null, 2.5
WScript.StdOut.Write "write_"
WScript.StdOut.WriteLine "then_line"
WScript.StdErr.WriteLine "to standard error"
Dim answer
answer = MsgBox("Continue?", vbYesNo + vbDefaultButton2, "Title")
WScript.Echo "msgbox_default_button:", answer = vbNo
answer = InputBox("Your name?", "Title", "nobody")
WScript.Echo "inputbox_at_end_of_input:", "[" & answer & "]", TypeName(answer)
WScript.Echo "stdin_at_end:", WScript.StdIn.AtEndOfStream
WScript.Quit 3
WScript.Echo "never"
