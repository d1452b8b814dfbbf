' Removing keys keeps the order of the rest, however many are removed, and an
' item's Class_Terminate sees the dictionary after the removal is complete.
Dim d, k, s, i, sum, keys, items

Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 20
    d.Add "k" & i, i * 10
Next
For i = 1 To 20 Step 3
    d.Remove "k" & i
Next
s = ""
For Each k In d
    s = s & k & "=" & d(k) & " "
Next
WScript.Echo "after_removes: " & d.Count & " " & s
d.Add "k1", "back"
keys = d.Keys
items = d.Items
WScript.Echo "readded_goes_last: " & UBound(keys) & " " & keys(0) & " " & keys(UBound(keys)) & " " & items(UBound(items))
WScript.Echo "removed_are_gone: " & d.Exists("k4") & " " & d.Exists("k19") & " " & d.Exists("k20")

' Remove everything one key at a time.
Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 20000
    d.Add i, i
Next
For i = 20000 To 1 Step -1
    If i Mod 1000 <> 7 Then d.Remove i
Next
s = ""
For Each k In d
    s = s & k & " "
Next
WScript.Echo "survivors: " & d.Count & " " & s
For Each k In d.Keys
    d.Remove k
Next
WScript.Echo "emptied: " & d.Count & " " & UBound(d.Keys) & " " & UBound(d.Items) & " " & d.Exists(7)
' An emptied dictionary accepts a new CompareMode, and lookups honour it.
d.CompareMode = vbTextCompare
d.Add "Key", "v"
WScript.Echo "comparemode_after_emptying: " & d.Exists("KEY") & " " & d.Count

' Adds and removes interleaved.
Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 3000
    d(i) = i
    If i Mod 3 = 0 Then d.Remove i - 1
Next
sum = 0
For Each k In d
    sum = sum + k
Next
keys = d.Keys
WScript.Echo "interleaved: " & d.Count & " " & sum & " " & keys(0) & " " & keys(1) & " " & keys(2) & " " & d.Exists(2) & " " & d.Exists(3)

' A key just found, then changed under it: removed, renamed, cleared, or
' moved by the compaction that follows many removals.
Dim key
key = "k" & 5
Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 10
    d.Add "k" & i, i
Next
s = d.Exists(key) & " "
d.Remove key
s = s & d.Exists(key) & " " & d.Count & " "
d.Add key, "again"
s = s & d.Exists(key) & " " & d(key) & " "
d.Key(key) = "renamed"
s = s & d.Exists(key) & " " & d("renamed") & " "
d.Add key, "third"
s = s & d(key) & " "
For i = 1 To 4
    d.Remove "k" & i
Next
s = s & d(key) & " " & d("k6") & " "
For i = 6 To 10
    d.Remove "k" & i
Next
s = s & d.Exists(key) & " " & d(key) & " " & Join(d.Keys, ",") & " "
d.RemoveAll
s = s & d.Exists(key) & " " & IsEmpty(d(key)) & " " & d.Count
WScript.Echo "key_found_then_changed: " & s

' Releasing an item runs its Class_Terminate, which here adds to the dictionary.
Dim log
Class Tracer
    Public name
    Private Sub Class_Terminate()
        d.Add "after_" & name, d.Count
        log = log & name & ":" & d.Count & " "
    End Sub
End Class

Sub fill(n)
    Dim x
    For i = 1 To n
        Set x = New Tracer
        x.name = "t" & i
        d.Add "k" & i, x
    Next
End Sub

Set d = CreateObject("Scripting.Dictionary")
fill 6
log = ""
d.Remove "k2"
d.Remove "k4"
WScript.Echo "terminate_during_remove: " & log & "| " & Join(d.Keys, ",")
log = ""
d("k5") = 0
WScript.Echo "terminate_during_overwrite: " & log & "| " & Join(d.Keys, ",")
log = ""
d.RemoveAll
WScript.Echo "terminate_during_removeall: " & log & "| " & Join(d.Keys, ",")
