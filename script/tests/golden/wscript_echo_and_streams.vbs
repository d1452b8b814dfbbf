' WScript.Echo converts as the Windows console host does; StdOut.Write as CStr.
' StdOut.Line and .Column count everything printed on standard output.
Dim fso
Set fso = CreateObject("Scripting.FileSystemObject")
WScript.Echo True, False, Null, Empty, 2.5, CCur(3), CByte(7), #1/2/2003#, "text"
WScript.Echo "booleans_in_text: " & True & " " & False
WScript.Echo
WScript.Echo "after_blank_line"
WScript.StdOut.Write True
WScript.StdOut.Write " "
WScript.StdOut.WriteLine False
WScript.StdOut.Write "abc"
WScript.StdOut.Write "de" & vbLf & "xy"
Dim col, ln
col = WScript.StdOut.Column
ln = WScript.StdOut.Line
WScript.StdOut.WriteLine
WScript.Echo "column_line_after_xy:", col, ln
WScript.StdOut.WriteBlankLines 2
WScript.Echo "line_now:", WScript.StdOut.Line, WScript.StdOut.Column
On Error Resume Next
WScript.StdOut.Write Null
WScript.Echo "write_null:", Err.Number
Err.Clear
WScript.Echo Array(1)
WScript.Echo "echo_array:", Err.Number
On Error GoTo 0
WScript.Echo "fullname_is_host:", fso.GetFileName(WScript.FullName), fso.FileExists(WScript.FullName)
WScript.Echo "path_is_its_folder:", WScript.Path = fso.GetParentFolderName(WScript.FullName)
