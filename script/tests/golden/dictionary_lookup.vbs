' Dictionary lookups: keys of every short length (the hash reads four units at a
' time), binary and text comparison, number subtypes, object identity, renaming.
Dim d, t, s, i, bad, o1, o2

' Keys "", "A", "AB", ... up to 20 units, plus near misses of each.
Set d = CreateObject("Scripting.Dictionary")
Set t = CreateObject("Scripting.Dictionary")
t.CompareMode = vbTextCompare
s = ""
For i = 0 To 20
    d.Add s, i
    t.Add s & ChrW(233), i
    s = s & Chr(65 + i)
Next
bad = ""
s = ""
For i = 0 To 20
    If d(s) <> i Then bad = bad & " binary:" & i
    If i > 0 And d.Exists(LCase(s)) Then bad = bad & " binary_case:" & i
    If d.Exists(s & "?") Then bad = bad & " longer:" & i
    If i > 0 Then
        If d.Exists(Left(s, i - 1) & "?") Then bad = bad & " last_unit:" & i
        If d.Exists("?" & Mid(s, 2)) Then bad = bad & " first_unit:" & i
    End If
    If t(LCase(s) & ChrW(201)) <> i Then bad = bad & " text:" & i
    If t.Exists(s) Then bad = bad & " text_missing_unit:" & i
    s = s & Chr(65 + i)
Next
WScript.Echo "short_keys: " & d.Count & " " & t.Count & " mismatches:[" & bad & "]"

' Thousands of keys, then as many misses that share their prefix and length.
Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 5000
    d.Add "k" & i, i
Next
bad = 0
For i = 1 To 5000
    If d("k" & i) <> i Then bad = bad + 1
    If d.Exists("m" & i) Or d.Exists("K" & i) Then bad = bad + 1
Next
WScript.Echo "many_keys: " & d.Count & " wrong " & bad

' Numbers are one key whatever their subtype; text and numbers never meet.
Set d = CreateObject("Scripting.Dictionary")
d.Add CInt(1), "one"
d.Add 2.5, "two and a half"
WScript.Echo "number_subtypes: " & d.Exists(CLng(1)) & " " & d.Exists(1.0) & " " & d.Exists(CByte(1)) & " " & d(5 / 2) & " " & d.Exists("1") & " " & d.Exists(1.5)
d.Add "1", "text one"
d.Add Empty, "empty"
d.Add Null, "null"
WScript.Echo "distinct_kinds: " & d.Count & " " & d(1) & "/" & d("1") & "/" & d(Empty) & "/" & d(Null) & " " & d.Exists("") & " " & d.Exists(0)

' Objects are keys by identity.
Set o1 = CreateObject("Scripting.Dictionary")
Set o2 = CreateObject("Scripting.Dictionary")
d.Add o1, "first object"
WScript.Echo "object_keys: " & d.Exists(o1) & " " & d.Exists(o2) & " " & d(o1)

On Error Resume Next
d.Add Array(1), 1
WScript.Echo "array_key_error: " & Err.Number
Err.Clear
d.Add 1.0, "again"
WScript.Echo "duplicate_number_error: " & Err.Number
Err.Clear
On Error GoTo 0

' Key renames an entry in place; a rename onto another key is refused.
Set t = CreateObject("Scripting.Dictionary")
t.CompareMode = vbTextCompare
t.Add "alpha", 1
t.Add "beta", 2
t.Add "gamma", 3
t.Key("beta") = "BETA"
WScript.Echo "rename_same_key_other_case: " & Join(t.Keys, ",") & " " & t("Beta")
t.Key("alpha") = "delta"
WScript.Echo "rename: " & Join(t.Keys, ",") & " " & t.Exists("alpha") & " " & t("DELTA")
On Error Resume Next
t.Key("delta") = "Gamma"
WScript.Echo "rename_onto_existing_error: " & Err.Number & " " & Join(t.Keys, ",")
Err.Clear
t.Key("nothing") = "x"
WScript.Echo "rename_missing_error: " & Err.Number
Err.Clear
On Error GoTo 0
WScript.Echo "hashval: " & t.HashVal("abc") & " " & t.HashVal("ABC") & " " & d.HashVal("ABC") & " " & d.HashVal(1) & " " & d.HashVal(Empty)
