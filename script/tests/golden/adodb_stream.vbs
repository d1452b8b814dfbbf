' ADODB.Stream: text in its character sets, bytes kept exactly, lines,
' positions, files, and ADO's errors. Files go to a folder of their own under
' the temporary folder, removed at the end.
Option Explicit
Const adTypeBinary = 1, adTypeText = 2
Const adReadAll = -1, adReadLine = -2, adWriteChar = 0, adWriteLine = 1
Const adSaveCreateNotExist = 1, adSaveCreateOverWrite = 2
Const adCRLF = -1, adLF = 10, adCR = 13

Dim fso, folder
Set fso = CreateObject("Scripting.FileSystemObject")
folder = fso.GetSpecialFolder(2) & "\" & fso.GetTempName()
fso.CreateFolder folder

Function Failure()
    Failure = "error " & Err.Number & " " & Err.Description & " [" & Err.Source & "]"
End Function

' The bytes of a byte array (or a byte string) in hexadecimal.
Function HexOf(bytes)
    Dim i, text
    If IsNull(bytes) Then
        HexOf = "Null"
        Exit Function
    End If
    For i = 1 To LenB(bytes)
        text = text & Right("0" & Hex(AscB(MidB(bytes, i, 1))), 2) & " "
    Next
    HexOf = "[" & RTrim(text) & "]"
End Function

' The UTF-16 units of a text in hexadecimal.
Function UnitsOf(text)
    Dim i, units
    For i = 1 To Len(text)
        units = units & Hex(AscW(Mid(text, i, 1)) And &HFFFF&) & " "
    Next
    UnitsOf = "{" & RTrim(units) & "}"
End Function

Function NewStream(kind)
    Set NewStream = CreateObject("ADODB.Stream")
    NewStream.Type = kind
    NewStream.Open
End Function

' A byte array of the bytes given in hexadecimal, made as scripts make one:
' text written in ISO-8859-1, read back as bytes.
Function BytesOf(hexText)
    Dim st, part, text
    Set st = NewStream(adTypeText)
    st.Charset = "iso-8859-1"
    For Each part In Split(hexText, " ")
        text = text & ChrW(CLng("&H" & part))
    Next
    st.WriteText text
    st.Position = 0
    st.Type = adTypeBinary
    BytesOf = st.Read()
End Function

' The bytes a text becomes in a character set, mark and all.
Function Encoded(charset, text)
    Dim st
    On Error Resume Next
    Set st = NewStream(adTypeText)
    st.Charset = charset
    st.WriteText text
    st.Position = 0
    st.Type = adTypeBinary
    Encoded = HexOf(st.Read())
    If Err.Number <> 0 Then Encoded = Failure()
End Function

' The text some bytes are in a character set.
Function Decoded(charset, hexText)
    Dim st
    On Error Resume Next
    Set st = NewStream(adTypeBinary)
    st.Write BytesOf(hexText)
    st.Position = 0
    st.Type = adTypeText
    st.Charset = charset
    Decoded = UnitsOf(st.ReadText())
    If Err.Number <> 0 Then Decoded = Failure()
End Function

Sub Run(label, statement)
    On Error Resume Next
    Execute statement
    If Err.Number <> 0 Then WScript.Echo label & ": " & Failure() Else WScript.Echo label & ": ok"
End Sub

' ---- A new stream ----
Dim s, t, b, data, i, line
Set s = CreateObject("ADODB.Stream")
WScript.Echo "TypeName " & TypeName(s) & ", Type " & s.Type & ", Charset " & s.Charset & ", State " & s.State _
    & ", LineSeparator " & s.LineSeparator & ", Mode " & s.Mode
Run "Size while closed", "WScript.Echo s.Size"
Run "ReadText while closed", "WScript.Echo s.ReadText"
Run "Close while closed", "s.Close"
s.Open
Run "Open twice", "s.Open"
WScript.Echo "open: State " & s.State & ", Size " & s.Size & ", Position " & s.Position & ", EOS " & CStr(s.EOS)

' ---- Text to bytes, each set: a mark first where Windows writes one ----
Dim sample
sample = "A" & ChrW(&HE9) & ChrW(&H20AC) & ChrW(&HD83D) & ChrW(&HDE00)
WScript.Echo "utf-8        " & Encoded("utf-8", sample)
WScript.Echo "UTF-8        " & Encoded("UTF-8", "x")
WScript.Echo "unicode      " & Encoded("unicode", sample)
WScript.Echo "utf-16       " & Encoded("utf-16", "x")
WScript.Echo "unicodeFFFE  " & Encoded("unicodeFFFE", sample)
WScript.Echo "windows-1252 " & Encoded("windows-1252", sample)
WScript.Echo "iso-8859-1   " & Encoded("iso-8859-1", sample)
WScript.Echo "us-ascii     " & Encoded("us-ascii", sample)
WScript.Echo "utf-8 lone surrogate " & Encoded("utf-8", "a" & ChrW(&HD800) & "b")
WScript.Echo "no such set  " & Encoded("klingon", "x")

' ---- Bytes to text: a mark at the start is passed over ----
WScript.Echo "utf-8 with mark    " & Decoded("utf-8", "EF BB BF 41 C3 A9 E2 82 AC F0 9F 98 80")
WScript.Echo "utf-8 without mark " & Decoded("utf-8", "41 C3 A9")
WScript.Echo "utf-8 bad bytes    " & Decoded("utf-8", "41 FF C3 28 E2 82 C0 80 ED A0 80 42 E2")
WScript.Echo "utf-8 cut short    " & Decoded("utf-8", "F0 9F 98 41 E0 80 80 F4 90 80 80 C3")
WScript.Echo "unicode with mark  " & Decoded("unicode", "FF FE 41 00 E9 00")
WScript.Echo "unicode no mark    " & Decoded("unicode", "41 00 AC 20")
WScript.Echo "unicode odd byte   " & Decoded("unicode", "41 00 42")
WScript.Echo "unicodeFFFE        " & Decoded("unicodeFFFE", "FE FF 00 41 20 AC")
WScript.Echo "windows-1252       " & Decoded("windows-1252", "41 80 93 E9 81")
WScript.Echo "iso-8859-1         " & Decoded("iso-8859-1", "41 80 E9 FF")
WScript.Echo "us-ascii           " & Decoded("us-ascii", "41 C1 7F")
WScript.Echo "utf-8 mark later   " & Decoded("utf-8", "41 EF BB BF")

' ---- Lines ----
Set s = NewStream(adTypeText)
s.Charset = "utf-8"
s.WriteText "first", adWriteLine
s.WriteText "second" & vbCr & "still second", adWriteLine
s.WriteText "third"
s.WriteText ""
WScript.Echo "written: Size " & s.Size & ", Position " & s.Position & ", EOS " & CStr(s.EOS)
s.Position = 0
Do Until s.EOS
    WScript.Echo "  line " & UnitsOf(s.ReadText(adReadLine))
Loop
s.Position = 0
s.SkipLine
WScript.Echo "after SkipLine: " & s.ReadText(3) & " " & UnitsOf(s.ReadText(adReadLine)) & " " & s.ReadText(-1) & " [" & s.ReadText() & "]"
Set s = NewStream(adTypeText)
s.Charset = "windows-1252"
s.LineSeparator = adLF
s.WriteText "one", adWriteLine
s.WriteText "two" & vbCrLf & "three", adWriteLine
s.Position = 0
WScript.Echo "LF lines: " & HexOf(s.ReadText(-1))
s.Position = 0
WScript.Echo "  " & UnitsOf(s.ReadText(adReadLine)) & " " & UnitsOf(s.ReadText(adReadLine)) & " " & UnitsOf(s.ReadText(adReadLine))
s.LineSeparator = adCR
WScript.Echo "CR separator: " & s.LineSeparator
Run "LineSeparator 7", "s.LineSeparator = 7"
Run "ReadText(-3)", "s.ReadText -3"
Run "WriteText option 2", "s.WriteText ""x"", 2"

' ---- Positions, sizes and the end ----
Set b = NewStream(adTypeBinary)
b.Write BytesOf("01 02 03 04 05")
WScript.Echo "binary: Size " & b.Size & ", Position " & b.Position & ", EOS " & CStr(b.EOS)
b.Position = 1
WScript.Echo "Read(2) " & HexOf(b.Read(2)) & ", then Read " & HexOf(b.Read()) & ", at the end " & HexOf(b.Read())
b.Position = 2
b.Write BytesOf("AA BB BC BD")
b.Position = 0
WScript.Echo "overwritten " & HexOf(b.Read(-1))
b.Position = 3
b.SetEOS
WScript.Echo "SetEOS at 3: Size " & b.Size & ", EOS " & CStr(b.EOS)
b.Position = 5
b.Position = 0
WScript.Echo "Position 5 on 3 bytes: " & HexOf(b.Read) & " Size " & b.Size
Run "Position -1", "b.Position = -1"
Run "Read(-2)", "b.Read -2"
Run "ReadText on binary", "b.ReadText"
Run "WriteText on binary", "b.WriteText ""x"""
Run "Write text on binary", "b.Write ""text"""
Run "Write an array of numbers", "b.Write Array(1, 2)"
Run "Type at position 5", "b.Type = adTypeText"
Run "Charset at position 5", "b.Charset = ""utf-8"""
Run "Type 3", "b.Position = 0 : b.Type = 3"
Run "Size assigned", "b.Size = 1"
Set t = NewStream(adTypeText)
Run "Read on text", "t.Read"
Run "Write on text", "t.Write BytesOf(""41"")"
Run "Open from a URL", "CreateObject(""ADODB.Stream"").Open ""URL=http://example.com/"""

' ---- Byte() as the language sees it ----
data = BytesOf("48 69 21")
WScript.Echo "TypeName " & TypeName(data) & ", VarType " & VarType(data) & ", IsArray " & IsArray(data) _
    & ", UBound " & UBound(data) & ", LenB " & LenB(data) & ", Len " & Len(data)
WScript.Echo "MidB " & HexOf(MidB(data, 2, 1)) & ", LeftB " & HexOf(LeftB(data, 2)) & ", RightB " & HexOf(RightB(data, 1)) _
    & ", AscB " & AscB(data) & ", InStrB " & InStrB(data, ChrB(&H21))
WScript.Echo "joined with a byte string " & HexOf(data & ChrB(&H3F)) & ", as text " & UnitsOf(CStr(BytesOf("48 00 69 00")))
Dim copyOfData
copyOfData = data
WScript.Echo "a copy is a Byte() too: " & TypeName(copyOfData) & " " & HexOf(copyOfData)

' ---- Files: every byte value goes out and comes back ----
Dim allBytes, path, back
For i = 0 To 255 : allBytes = allBytes & ChrW(i) : Next
Set t = NewStream(adTypeText)
t.Charset = "iso-8859-1"
t.WriteText allBytes
path = folder & "\all.bin"
t.SaveToFile path
WScript.Echo "saved " & fso.GetFile(path).Size & " bytes"
Run "save again without overwrite", "t.SaveToFile path"
Run "save again with overwrite", "t.SaveToFile path, adSaveCreateOverWrite"
Run "save option 3", "t.SaveToFile path, 3"
Run "save to a folder", "t.SaveToFile folder, adSaveCreateOverWrite"
Run "save nowhere", "t.SaveToFile folder & ""\no\such\dir\x.bin"""
Set b = NewStream(adTypeBinary)
b.LoadFromFile path
back = b.Read()
Dim same
same = (UBound(back) = 255)
For i = 0 To 255
    If AscB(MidB(back, i + 1, 1)) <> i Then same = False
Next
WScript.Echo "loaded " & b.Size & " bytes, position " & b.Position & ", each byte its own value: " & same
Run "load a missing file", "b.LoadFromFile folder & ""\missing.bin"""
Run "load a folder", "b.LoadFromFile folder"
Run "load while closed", "CreateObject(""ADODB.Stream"").LoadFromFile path"
WScript.Echo "after failed loads: Size " & b.Size

' A UTF-8 text file as Windows writes it: the mark, then the text.
Set t = NewStream(adTypeText)
t.Charset = "utf-8"
t.WriteText "caf" & ChrW(&HE9), adWriteLine
path = folder & "\utf8.txt"
t.SaveToFile path, adSaveCreateOverWrite
WScript.Echo "utf-8 file " & HexOf(FileBytes(path))
' The common way to drop the mark: copy the bytes after it into a binary stream.
Set b = NewStream(adTypeBinary)
t.Position = 3
t.CopyTo b
b.SaveToFile folder & "\nomark.txt", adSaveCreateOverWrite
WScript.Echo "without the mark " & HexOf(FileBytes(folder & "\nomark.txt"))
' Loading it back as text: the mark is passed over.
Set t = NewStream(adTypeText)
t.Charset = "utf-8"
t.LoadFromFile path
WScript.Echo "read back " & UnitsOf(t.ReadText(adReadLine)) & ", EOS " & CStr(t.EOS)
' CopyTo between text streams carries the text into the other's set.
Set s = NewStream(adTypeText)
s.Charset = "unicode"
t.Position = 0
t.CopyTo s, 2
WScript.Echo "copied two characters as UTF-16 " & HexOf(BytesFrom(s))
Run "CopyTo a non-stream", "t.CopyTo fso"
Run "CopyTo a closed stream", "t.CopyTo CreateObject(""ADODB.Stream"")"

Function FileBytes(name)
    Dim st
    Set st = NewStream(adTypeBinary)
    st.LoadFromFile name
    FileBytes = st.Read()
End Function

Function BytesFrom(st)
    st.Position = 0
    st.Type = adTypeBinary
    BytesFrom = st.Read()
End Function

' Close drops the contents.
s.Close
s.Open
WScript.Echo "reopened: Size " & s.Size & ", Type " & s.Type & ", Charset " & s.Charset

fso.DeleteFolder folder, True
WScript.Echo "done"
