' Small programs of the kind published scripts are, on ADODB.Stream: saving
' UTF-8 text, reading a file's bytes, converting between character sets.
Option Explicit
Dim fso, folder
Set fso = CreateObject("Scripting.FileSystemObject")
folder = fso.GetSpecialFolder(2) & "\" & fso.GetTempName()
fso.CreateFolder folder

' Saves text as UTF-8, as scripts do to write what FileSystemObject cannot.
Sub SaveUtf8(path, text)
    Dim stream
    Set stream = CreateObject("ADODB.Stream")
    stream.Type = 2
    stream.Charset = "utf-8"
    stream.Open
    stream.WriteText text
    stream.SaveToFile path, 2
    stream.Close
End Sub

Function ReadUtf8(path)
    Dim stream
    Set stream = CreateObject("ADODB.Stream")
    stream.Charset = "utf-8"
    stream.Open
    stream.LoadFromFile path
    ReadUtf8 = stream.ReadText
    stream.Close
End Function

Function ReadBinary(path)
    Dim stream
    Set stream = CreateObject("ADODB.Stream")
    stream.Type = 1
    stream.Open
    stream.LoadFromFile path
    ReadBinary = stream.Read
    stream.Close
End Function

' The classic conversion of bytes to a string, one byte at a time.
Function BinaryToString(bytes)
    Dim i, text
    For i = 1 To LenB(bytes)
        text = text & Chr(AscB(MidB(bytes, i, 1)))
    Next
    BinaryToString = text
End Function

' A hex dump of a file, sixteen bytes a line.
Sub HexDump(path)
    Dim bytes, i, hexPart, textPart, code
    bytes = ReadBinary(path)
    For i = 1 To LenB(bytes)
        code = AscB(MidB(bytes, i, 1))
        hexPart = hexPart & Right("0" & Hex(code), 2) & " "
        If code >= 32 And code < 127 Then textPart = textPart & Chr(code) Else textPart = textPart & "."
        If i Mod 16 = 0 Or i = LenB(bytes) Then
            WScript.Echo Right("000" & Hex(i - 1 - (i - 1) Mod 16), 4) & "  " & Left(hexPart & Space(48), 48) & textPart
            hexPart = "" : textPart = ""
        End If
    Next
End Sub

' Re-encodes a text file from one character set to another.
Sub Convert(source, sourceSet, target, targetSet)
    Dim reader, writer
    Set reader = CreateObject("ADODB.Stream")
    reader.Charset = sourceSet
    reader.Open
    reader.LoadFromFile source
    Set writer = CreateObject("ADODB.Stream")
    writer.Charset = targetSet
    writer.Open
    writer.WriteText reader.ReadText
    writer.SaveToFile target, 2
End Sub

Dim path, text
path = folder & "\greeting.txt"
text = "Gr" & ChrW(&HFC) & ChrW(&HDF) & "e aus K" & ChrW(&HF6) & "ln" & vbCrLf & "Price: 5 " & ChrW(&H20AC) & vbCrLf
SaveUtf8 path, text
WScript.Echo "written: " & fso.GetFile(path).Size & " bytes"
WScript.Echo "read back the same: " & (ReadUtf8(path) = text)
HexDump path

Convert path, "utf-8", folder & "\greeting-1252.txt", "windows-1252"
WScript.Echo "as windows-1252: " & fso.GetFile(folder & "\greeting-1252.txt").Size & " bytes"
HexDump folder & "\greeting-1252.txt"
WScript.Echo "bytes as a string: " & Left(BinaryToString(ReadBinary(folder & "\greeting-1252.txt")), 10)

Convert path, "utf-8", folder & "\greeting-16.txt", "unicode"
WScript.Echo "as UTF-16: " & fso.GetFile(folder & "\greeting-16.txt").Size & " bytes, first line " _
    & Split(fso.OpenTextFile(folder & "\greeting-16.txt", 1, False, -1).ReadAll(), vbCrLf)(0)

' Copies a file through a stream, byte for byte.
Dim copier
Set copier = CreateObject("ADODB.Stream")
copier.Type = 1
copier.Open
copier.Write ReadBinary(path)
copier.SaveToFile folder & "\copy.txt"
WScript.Echo "copy is the same: " & (BinaryToString(ReadBinary(folder & "\copy.txt")) = BinaryToString(ReadBinary(path)))

fso.DeleteFolder folder, True
