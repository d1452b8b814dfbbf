' UCase, LCase, InStr, InStrRev and Replace checked against plain reference
' versions written with Mid, over texts whose lengths and match positions
' straddle the eight-unit blocks the built-ins work in.

Function refInStr(start, s, f, cmp)
    Dim p
    refInStr = 0
    For p = start To Len(s) - Len(f) + 1
        If StrComp(Mid(s, p, Len(f)), f, cmp) = 0 Then
            refInStr = p
            Exit Function
        End If
    Next
End Function

Function refInStrRev(s, f, start, cmp)
    Dim p
    refInStrRev = 0
    For p = start - Len(f) + 1 To 1 Step -1
        If StrComp(Mid(s, p, Len(f)), f, cmp) = 0 Then
            refInStrRev = p
            Exit Function
        End If
    Next
End Function

Function refReplace(s, f, w, start, count, cmp)
    Dim p, r, done
    r = ""
    p = start
    done = 0
    Do While p <= Len(s)
        If (count < 0 Or done < count) And p + Len(f) - 1 <= Len(s) Then
            If StrComp(Mid(s, p, Len(f)), f, cmp) = 0 Then
                r = r & w
                p = p + Len(f)
                done = done + 1
            Else
                r = r & Mid(s, p, 1)
                p = p + 1
            End If
        Else
            r = r & Mid(s, p, 1)
            p = p + 1
        End If
    Loop
    refReplace = r
End Function

Function refCase(s, upper)
    Dim k
    refCase = ""
    For k = 1 To Len(s)
        If upper Then refCase = refCase & UCase(Mid(s, k, 1)) Else refCase = refCase & LCase(Mid(s, k, 1))
    Next
End Function

Dim texts, needles, withs, s, f, w, i, st, cmp, checks, bad, count

' Case mapping: a letter beyond ASCII at each position moves the text between
' the block path and the unit-by-unit path.
checks = 0
bad = ""
For i = 1 To 24
    s = Left("abcdefghijklmnopqrstuvwxyz[`{@", i - 1) & ChrW(233) & "Zz{" & String(i Mod 9, "q")
    If UCase(s) <> refCase(s, True) Then bad = bad & " upper:" & i
    If LCase(UCase(s)) <> refCase(UCase(s), False) Then bad = bad & " lower:" & i
    ' ASCII only, every length: the text's last units overlap its last block.
    s = Left("aZ@[`{zA the Quick Brown Fox", i)
    If UCase(s) <> refCase(s, True) Then bad = bad & " ascii_upper:" & i
    If LCase(s) <> refCase(s, False) Then bad = bad & " ascii_lower:" & i
    checks = checks + 4
Next
WScript.Echo "case_checks: " & checks & " mismatches:[" & bad & "]"
WScript.Echo "case_samples: " & UCase("the quick brown fox; @[`{ " & ChrW(255) & ChrW(181)) & " " & LCase("THE QUICK BROWN FOX; @[`{ " & ChrW(201))

texts = Array("", "a", "abcabcabcabcabcabcXabc", "xxxxxxxyxxxxxxxxyx", "the quick brown fox jumps over the lazy dog", _
              "ABCabc" & ChrW(201) & ChrW(233) & "abcABCabcabcaB", "aaaaaaaaaaaaaaaaa")
needles = Array("a", "c", "X", "ca", "abcX", "y", "xy", "yx", "o", "the", "dog", "zz", "aa", "Bc", ChrW(233), "aaaaaaaaaaaaaaaaaa")
withs = Array("", "0", "<>", "[long replacement]")

checks = 0
bad = ""
For Each s In texts
    For Each f In needles
        For cmp = 0 To 1
            For st = 1 To Len(s) + 1
                If InStr(st, s, f, cmp) <> refInStr(st, s, f, cmp) Then bad = bad & " instr(" & st & "," & s & "," & f & "," & cmp & ")"
                If st <= Len(s) Then
                    If InStrRev(s, f, st, cmp) <> refInStrRev(s, f, st, cmp) Then bad = bad & " instrrev(" & s & "," & f & "," & st & "," & cmp & ")"
                End If
                checks = checks + 2
            Next
            For Each w In withs
                For count = -1 To 2
                    If Replace(s, f, w, 1, count, cmp) <> refReplace(s, f, w, 1, count, cmp) Then bad = bad & " replace(" & s & "," & f & "," & w & "," & count & "," & cmp & ")"
                    checks = checks + 1
                Next
                For st = 2 To Len(s) Step 5
                    If Replace(s, f, w, st, -1, cmp) <> refReplace(s, f, w, st, -1, cmp) Then bad = bad & " replace_from(" & s & "," & f & "," & w & "," & st & "," & cmp & ")"
                    checks = checks + 1
                Next
            Next
        Next
    Next
Next
WScript.Echo "search_checks: " & checks & " mismatches:[" & bad & "]"

' The edges the references above leave out.
WScript.Echo "instr_edges: " & InStr("abc", "") & " " & InStr(3, "abc", "") & " " & InStr(5, "abc", "x") & " " & InStr(1, 12345, 34) & " " & IsNull(InStr("a", Null))
WScript.Echo "instrrev_edges: " & InStrRev("abc", "") & " " & InStrRev("abc", "", 2) & " " & InStrRev("abc", "c", 4) & " " & InStrRev("abcabc", "bc") & " " & InStrRev("", "a")
WScript.Echo "replace_edges: [" & Replace("abc", "", "x") & "][" & Replace("abc", "b", "x", 1, 0) & "][" & Replace("abc", "b", "x", 4) & "][" & Replace("abc", "b", "x", 3) & "][" & Replace(12321, 2, 9) & "]"
WScript.Echo "replace_long_text: " & Len(Replace(String(5000, "o"), "o", "oo")) & " " & Len(Replace(String(5000, "o"), "oo", "")) & " " & Replace(String(20, "o") & "x" & String(11, "o"), "o", "0")
On Error Resume Next
s = Replace("abc", "b", "x", 0)
WScript.Echo "replace_start_0_error: " & Err.Number
Err.Clear
s = Replace("abc", "b", "x", 1, -2)
WScript.Echo "replace_count_below_-1_error: " & Err.Number
Err.Clear
s = InStr(0, "abc", "b")
WScript.Echo "instr_start_0_error: " & Err.Number
Err.Clear
On Error GoTo 0

' Integers joined to text.
WScript.Echo "integer_text: " & "k" & 0 & "|" & -1 & "|" & CInt(-32768) & "|" & (CLng(-2147483647) - 1) & "|" & CByte(255) & "|" & 9 & "," & 10 & "," & 99 & "," & 100 & "," & 12345678 & "|" & 2147483647 & "|" & -100
WScript.Echo "concat_null_empty: " & IsNull(Null & Null) & " [" & Null & Empty & "] " & (Empty & 5) & " " & (5 & Null) & " " & CStr(-7) & " " & CStr(CByte(7))
