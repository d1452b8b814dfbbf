' Paths written the Windows way: "\" separates as "/" does, wherever the
' FileSystemObject takes a path. A drive ("C:\...") names nothing here.
Dim fso, root, docs, f, item, names
Set fso = CreateObject("Scripting.FileSystemObject")
root = fso.GetSpecialFolder(2) & "\" & fso.GetTempName()
Set f = fso.CreateFolder(root)
docs = root & "\docs"
fso.CreateFolder docs
WScript.Echo "folder_made:", fso.FolderExists(root & "/docs"), fso.FolderExists(docs & "\")

Set f = fso.CreateTextFile(docs & "\output.txt")
f.WriteLine "first line"
f.Close
Set f = fso.OpenTextFile(fso.BuildPath(docs, "output.txt"), 8)
f.WriteLine "appended"
f.Close
WScript.Echo "file_made:", fso.FileExists(root & "/docs/output.txt"), fso.FileExists(docs & "\output.txt")
Set f = fso.OpenTextFile(root & "\docs\.\output.txt")
WScript.Echo "read_back: [" & Replace(Replace(f.ReadAll, vbCr, ""), vbLf, "|") & "]"
f.Close

' No file has a backslash in its name: the names are the ones meant.
names = ""
For Each item In fso.GetFolder(root & "\docs").Files
    names = names & item.Name & ";"
Next
WScript.Echo "files_in_docs:", names
WScript.Echo "mixed_separators:", fso.FileExists(root & "/docs\output.txt"), InStr(fso.GetFile(docs & "\output.txt").Path, "\")

fso.CopyFile docs & "\output.txt", root & "\copy.txt"
fso.MoveFile root & "\copy.txt", docs & "\"
fso.GetFile(docs & "\copy.txt").Copy root & "\again.txt"
WScript.Echo "copied_and_moved:", fso.FileExists(docs & "\copy.txt"), fso.FileExists(root & "\again.txt")

' The text functions.
WScript.Echo "build_path:", fso.BuildPath("a\b\", "c.txt"), fso.BuildPath("a\b", "\c.txt")
WScript.Echo "parent:", fso.GetParentFolderName("a\b\c.txt"), fso.GetParentFolderName("\top")
WScript.Echo "file_name:", fso.GetFileName(".\docs\output.txt"), fso.GetBaseName("x\y.tar.gz"), fso.GetExtensionName("x\y.tar.gz")
WScript.Echo "absolute:", fso.GetAbsolutePathName(".\docs\..\x.txt") = fso.GetAbsolutePathName("x.txt")

' Drives.
WScript.Echo "drive_name:", fso.GetDriveName("C:\Temp\x.txt"), "[" & fso.GetDriveName("\tmp\x") & "]"
WScript.Echo "drive_parent:", fso.GetParentFolderName("C:\Temp"), fso.GetParentFolderName("C:\Temp\x.txt")
WScript.Echo "drive_file_name: [" & fso.GetFileName("C:\") & "] " & fso.GetFileName("C:\Temp\x.txt")
WScript.Echo "drive_absolute:", fso.GetAbsolutePathName("C:\Temp\..\x.txt"), fso.GetAbsolutePathName("c:")
WScript.Echo "drive_exists:", fso.FileExists("C:\Temp\x.txt"), fso.FolderExists("C:\"), fso.DriveExists("C:")
On Error Resume Next
fso.CreateFolder "C:\QorTest"
WScript.Echo "drive_create_folder:", Err.Number, Err.Description
Err.Clear
fso.CreateTextFile "C:\x.txt"
WScript.Echo "drive_create_file:", Err.Number, Err.Description
Err.Clear
fso.OpenTextFile "C:\Temp\x.txt"
WScript.Echo "drive_open:", Err.Number, Err.Description
Err.Clear
fso.CopyFile docs & "\output.txt", "C:\Temp\"
WScript.Echo "drive_copy_target:", Err.Number, Err.Description
Err.Clear
WScript.Echo "no_drive_folder_made:", fso.FolderExists("C:"), fso.FolderExists("./C:")
On Error GoTo 0

fso.DeleteFolder root
WScript.Echo "cleaned_up:", Not fso.FolderExists(root)
