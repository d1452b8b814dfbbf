' Training workload: arrays (fill, sort, two dimensions, ReDim Preserve) and
' dictionaries (add, look up, miss, remove, enumerate).
Dim a(), grid(40, 40), n, i, j, v, x, sum, d, key, keys, found

n = 6000
ReDim a(n - 1)
x = 7
For i = 0 To n - 1
  x = (x * 1103 + 12345) Mod 65536
  a(i) = x
Next
For i = 1 To 4000
  v = a(i)
  j = i - 1
  Do While j >= 0
    If a(j) <= v Then Exit Do
    a(j + 1) = a(j)
    j = j - 1
  Loop
  a(j + 1) = v
Next

For i = 0 To 40
  For j = 0 To 40
    grid(i, j) = i * j Mod 17
  Next
Next
sum = 0
For i = 1 To 40
  For j = 1 To 40
    sum = sum + grid(i, j) - grid(i - 1, j - 1)
  Next
Next

ReDim Preserve a(n + 99)
For i = n To n + 99
  a(i) = i
Next

Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 150000
  d.Add "item" & i, i * 2
Next
found = 0
For i = 1 To 150000
  key = "item" & ((i * 13) Mod 150000 + 1)
  If d.Exists(key) Then found = (found + d(key)) Mod 1000003
  If d.Exists("none" & i) Then found = found - 1
Next
For i = 1 To 150000 Step 3
  d.Remove "item" & i
Next
keys = d.Keys
For Each key In keys
  found = (found + Len(key)) Mod 1000003
Next

WScript.Echo a(0) & " " & a(3999) & " " & UBound(a) & " " & sum & " " & d.Count & " " & found
