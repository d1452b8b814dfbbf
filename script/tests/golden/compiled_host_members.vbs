' Members of a host's objects (a Dictionary, a RegExp) reached from compiled
' code: read, called with every kind of argument, set, and their errors, each
' against the general rule.
Dim d, re, i, k, v, s, m, n

Set d = CreateObject("Scripting.Dictionary")
Set re = New RegExp
k = "a"
For i = 1 To 3
  d.Add k & i, i * 10
  d.Add i, "n" & i
Next
s = ""
For i = 1 To 3
  k = "a" & i
  If d.Exists(k) Then s = s & d.Item(k) & " "
  s = s & d.Item(i) & " " & d.Count & " "
Next
WScript.Echo s

WScript.Echo "set and read properties"
For i = 1 To 2
  re.Pattern = "b+"
  re.Global = (i = 2)
  re.IgnoreCase = True
  v = re.Replace("aBbbcb", "-")
  WScript.Echo "  " & re.Pattern & " " & re.Global & " " & v
  Set m = re.Execute("abbcbbb")
  WScript.Echo "  " & m.Count & " " & TypeName(m)
Next

WScript.Echo "keys that are variables, constants, literals and expressions"
Const KEY = "a2"
For i = 1 To 1
  v = d(KEY)
  WScript.Echo "  " & d.Exists(KEY) & " " & d.Exists("a" & (i + 2)) & " " & v
  n = 2 : WScript.Echo "  " & d.Item(n) & " " & d.Item(n + 1)
  d.Remove KEY
  WScript.Echo "  " & d.Exists(KEY) & " " & d.Count
  d.Key("a1") = "first"
  WScript.Echo "  " & d.Exists("first") & " " & d.Item("first")
Next

WScript.Echo "errors"
On Error Resume Next
For i = 1 To 1
  d.Add "first", 1
  WScript.Echo "  add twice " & Err.Number : Err.Clear
  d.NoSuchMember 1
  WScript.Echo "  no such method " & Err.Number : Err.Clear
  v = "kept" : v = d.NoSuchProperty
  WScript.Echo "  no such property " & Err.Number & " " & v : Err.Clear
  d.Add "z", 1 / 0
  WScript.Echo "  argument fails " & Err.Number & " " & d.Exists("z") : Err.Clear
  re.Pattern = "("
  v = re.Test("x")
  WScript.Echo "  bad pattern " & Err.Number : Err.Clear
  Set n = Nothing
  n.Add "x", 1
  WScript.Echo "  nothing " & Err.Number : Err.Clear
  k = "text"
  k.Add "x", 1
  WScript.Echo "  no object " & Err.Number : Err.Clear
  v = k.Length
  WScript.Echo "  no object read " & Err.Number : Err.Clear
  re.Pattern = d
  WScript.Echo "  object as value " & Err.Number : Err.Clear
Next
On Error GoTo 0
WScript.Echo d.Count
