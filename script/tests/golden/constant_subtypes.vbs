' The subtypes of the named constants and of AscB, as Windows gives them: the
' colours, vbObjectError and the vbMsgBox flags are Long however small their
' value; the other message box constants and the comparison modes Integer;
' AscB gives a Byte.
Dim names, values, i
names = Array("vbBlack", "vbRed", "vbGreen", "vbYellow", "vbBlue", "vbMagenta", "vbCyan", "vbWhite", _
    "vbObjectError", "vbMsgBoxHelpButton", "vbMsgBoxSetForeground", "vbMsgBoxRight", "vbMsgBoxRtlReading", _
    "vbSystemModal", "vbCritical", "vbYesNo", "vbTextCompare", "vbSunday", "vbTrue")
values = Array(vbBlack, vbRed, vbGreen, vbYellow, vbBlue, vbMagenta, vbCyan, vbWhite, _
    vbObjectError, vbMsgBoxHelpButton, vbMsgBoxSetForeground, vbMsgBoxRight, vbMsgBoxRtlReading, _
    vbSystemModal, vbCritical, vbYesNo, vbTextCompare, vbSunday, vbTrue)
For i = 0 To UBound(names)
    WScript.Echo names(i) & ": " & TypeName(values(i)) & " " & values(i)
Next
WScript.Echo "AscB(""A""): " & TypeName(AscB("A")) & " " & AscB("A")
WScript.Echo "AscB(ChrB(200)): " & TypeName(AscB(ChrB(200))) & " " & AscB(ChrB(200))
WScript.Echo "vbRed + 1: " & TypeName(vbRed + 1)
