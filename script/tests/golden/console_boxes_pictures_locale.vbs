' What the console host answers for boxes, pictures and the locale: every
' MsgBox button set answers with its default button, LoadPicture has no host to
' make a picture, and SetLocale holds for the rest of the script.
Dim sets, i
sets = Array(vbOKOnly, vbOKCancel + vbDefaultButton2, vbAbortRetryIgnore + vbDefaultButton3, _
             vbYesNoCancel + vbDefaultButton3 + vbCritical, vbYesNo, vbRetryCancel + vbDefaultButton2)
For i = 0 To UBound(sets)
    WScript.Echo "answer:", MsgBox("box " & i, sets(i), "Title")
Next
On Error Resume Next
Set p = LoadPicture("picture.png")
WScript.Echo "load_picture:", Err.Number, Err.Description
On Error GoTo 0
WScript.Echo "set_locale:", SetLocale("de-de"), GetLocale()
