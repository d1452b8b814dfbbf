' Training workload: building and searching strings.
Dim line, words, i, n, out, pos, count, upper, w, report

line = "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor"
out = ""
For i = 1 To 300000
  out = out & Chr(65 + i Mod 26)
Next

count = 0
For i = 1 To 150000
  upper = UCase(line)
  pos = InStr(1 + i Mod 40, upper, "O")
  count = count + pos + Len(Replace(line, "or", "OR")) + InStrRev(line, "e")
  w = Mid(line, 1 + i Mod 60, 6)
  count = (count + Asc(w) + AscW(Right(w, 1)) + Len(Trim("  " & w & "  "))) Mod 1000003
  If LCase(Left(upper, 5)) = "lorem" Then count = count + 1
  If StrComp(w, "dolor ", vbTextCompare) = 0 Then count = count + 7
Next

words = Split(line, " ")
report = ""
For n = 1 To 20000
  report = Join(words, "|") & CStr(n) & Space(2) & String(3, "-") & StrReverse(words(n Mod (UBound(words) + 1)))
Next

WScript.Echo Len(out) & " " & count & " " & Len(report) & " " & Hex(count) & " " & FormatNumber(count / 7, 2)
