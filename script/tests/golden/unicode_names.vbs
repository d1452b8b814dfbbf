' Names may use letters beyond ASCII, whatever the process's locale, and match
' case-insensitively like any other name.
Dim café, Über, αβ
café = 5 : über = 2 : ΑΒ = 10
WScript.Echo CAFÉ + ÜBER + αβ
Function Größe(n)
  Größe = n * 2
End Function
Class Straße
  Public Länge
End Class
Dim s
Set s = New STRAßE
s.LÄNGE = GRÖßE(21)
WScript.Echo s.länge & " " & TypeName(s)
