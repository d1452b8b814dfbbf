' GetLocale and SetLocale: identifiers and names, the previous locale as the
' answer, and the errors for what is not a locale (an unknown identifier is
' 447 on Windows, an unknown name 5). How text follows the locale
' is locale_formats.vbs.
On Error Resume Next

Sub Check(label, value)
    If Err.Number <> 0 Then
        WScript.Echo label & ": error " & Err.Number & " " & Err.Description
        Err.Clear
    Else
        WScript.Echo label & ": " & value & " " & TypeName(value)
    End If
End Sub

Dim v
Check "GetLocale", GetLocale
v = SetLocale(1031) : Check "SetLocale(1031)", v
Check "GetLocale after", GetLocale
v = SetLocale("en-GB") : Check "SetLocale(""en-GB"")", v
v = SetLocale("EN_us") : Check "SetLocale(""EN_us"")", v
v = SetLocale("3082") : Check "SetLocale(""3082"")", v
v = SetLocale(0) : Check "SetLocale(0)", v
Check "GetLocale after 0", GetLocale
v = SetLocale("fr-FR") : Check "SetLocale(""fr-FR"")", v
v = SetLocale("") : Check "SetLocale("""")", v
v = SetLocale() : Check "SetLocale()", v
Check "GetLocale at the end", GetLocale

' Not a locale: the setting stays as it was.
v = SetLocale(99999) : Check "SetLocale(99999)", v
v = SetLocale(-1) : Check "SetLocale(-1)", v
v = SetLocale("xx-YY") : Check "SetLocale(""xx-YY"")", v
v = SetLocale(Null) : Check "SetLocale(Null)", v
v = SetLocale(Array(1)) : Check "SetLocale(Array(1))", v
Check "GetLocale unchanged", GetLocale
Execute "v = GetLocale(1)" : Check "GetLocale(1)", Empty

' A locale without facts of its own writes as English (United States).
v = SetLocale("es-ES")
WScript.Echo FormatNumber(1234.5, 2), FormatCurrency(3), CStr(1.5), FormatDateTime(DateSerial(2024, 3, 1), vbShortDate)
v = SetLocale(v)
