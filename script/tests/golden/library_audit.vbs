' Library members programs check for: the message box style constants (the
' vbMsgBox flags are Long however small, as Windows types them), the
' engine's name and version, GetObject, and MsgBox/InputBox with every argument
' (the console host prints the prompt, answers with the default button and reads
' the input line from standard input, which is empty here).
On Error Resume Next

Dim v, names, n
names = Array("vbMsgBoxHelpButton", "vbMsgBoxSetForeground", "vbMsgBoxRight", "vbMsgBoxRtlReading", _
              "vbSystemModal", "vbDefaultButton4", "vbObjectError", "vbUseDefault", "vbArray", "vbByte")
For Each n In names
    v = Eval(n)
    WScript.Echo n & " = " & v & " " & TypeName(v)
Next

WScript.Echo ScriptEngine & " " & ScriptEngineMajorVersion & "." & ScriptEngineMinorVersion & " build " & ScriptEngineBuildVersion
If ScriptEngineMajorVersion + ScriptEngineMinorVersion / 10 >= 5.8 Then WScript.Echo "version check passes"

Sub Check(label)
    WScript.Echo label & ": " & Err.Number & " " & Err.Description
    Err.Clear
End Sub
v = GetObject("Some.Class") : Check "GetObject(class)"
v = GetObject(, "Some.Class") : Check "GetObject(, class)"
v = GetObject("C:\nothing.xls", "Some.Class") : Check "GetObject(path, class)"
v = CreateObject("No.Such.Thing") : Check "CreateObject(unknown)"

v = MsgBox("five arguments", vbYesNoCancel + vbDefaultButton3 + vbQuestion + vbMsgBoxSetForeground, "Title", "help.chm", 7)
WScript.Echo "answer " & v & " " & TypeName(v)
v = MsgBox("retry", vbRetryCancel Or vbMsgBoxHelpButton)
WScript.Echo "answer " & v
v = InputBox("seven arguments", "Title", "initial", 100, 200, "help.chm", 7)
WScript.Echo "input [" & v & "] " & TypeName(v)

' A vb name VBScript does not define is an ordinary variable.
Execute "vbBack = 8 : WScript.Echo ""vbBack as a variable: "" & vbBack"
Check "vbBack assignment"
