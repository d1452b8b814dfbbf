' System.Random, System.Text.StringBuilder and WScript.Network: each line runs
' one call and prints what it gave or the error reported through COM.
Dim r, sb, net, i, v, low, high, ok

Function Describe(v)
    If IsObject(v) Then
        If v Is Nothing Then Describe = "Nothing" Else Describe = TypeName(v)
    ElseIf IsArray(v) Then
        Dim i, parts()
        ReDim parts(UBound(v))
        For i = 0 To UBound(v) : parts(i) = Describe(v(i)) : Next
        Describe = "(" & Join(parts, ", ") & ")"
    ElseIf IsNull(v) Then
        Describe = "Null"
    ElseIf IsEmpty(v) Then
        Describe = "Empty"
    Else
        Describe = TypeName(v) & " " & v
    End If
End Function

Function Failure()
    Failure = "error " & Err.Number & " " & Replace(Err.Description, vbCrLf, " | ")
End Function

Sub Run(statement)
    On Error Resume Next
    ExecuteGlobal statement
    If Err.Number <> 0 Then WScript.Echo statement & " -> " & Failure()
End Sub

Sub Show(expression)
    Dim v
    On Error Resume Next
    v = Eval(expression)
    If Err.Number <> 0 Then
        WScript.Echo expression & " -> " & Failure()
    Else
        WScript.Echo expression & " -> " & Describe(v)
    End If
End Sub

' ---- Random: values in their ranges, of type Long or Double ----
Set r = CreateObject("System.Random")
Show "TypeName(r)"
Show "TypeName(r.Next())"
Show "TypeName(r.NextDouble())"
Show "r.Next(0)"
Show "r.Next(1)"
Show "r.Next_3(1)"
Show "r.Next(5, 5)"
Show "r.Next_2(-3, -2)"
Show "r.Next(-1)"
Show "r.Next(2, 1)"
Show "r.Next(1, 2, 3)"
Show "r.Next(""x"")"
' Many draws stay within their bounds and reach both ends.
Sub Draws(label, expression, lowest, highest)
    Dim n, value, seenLow, seenHigh, inRange
    inRange = True
    For n = 1 To 2000
        value = Eval(expression)
        If value < lowest Or value > highest Then inRange = False
        If value = lowest Then seenLow = True
        If value = highest Then seenHigh = True
    Next
    WScript.Echo label & ": in range " & inRange & ", both ends " & (seenLow And seenHigh)
End Sub
Draws "Next(10)", "r.Next(10)", 0, 9
Draws "Next(-5, 5)", "r.Next(-5, 5)", -5, 4
Draws "Next_2(1, 7)", "r.Next_2(1, 7)", 1, 6
ok = True
For i = 1 To 2000
    v = r.NextDouble()
    If v < 0 Or v >= 1 Then ok = False
    high = r.Next()
    If high < 0 Or high >= 2147483647 Then ok = False
Next
WScript.Echo "NextDouble and Next() in range: " & ok

' ---- StringBuilder ----
Set sb = CreateObject("System.Text.StringBuilder")
Show "TypeName(sb)"
Show "sb.Length"
Show "sb.Capacity"
Show "TypeName(sb.Append(""Hello""))"
Run "sb.Append_3 "", world"""
Show "sb.ToString()"
Show "sb.Length"
Run "sb.Append(1).Append(True).Append(2.5).Append(Empty).Append(Null)"
Show "sb.ToString()"
Run "sb.Clear"
Run "sb.Append ""-"", 3"
Run "sb.Append ""abcdef"", 2, 3"
Run "sb.Append ""abc"", 2, 3"
Run "sb.AppendLine ""line"""
Run "sb.AppendLine"
Show "Replace(sb.ToString(), vbCrLf, ""/"")"
Show "sb.Capacity"
Run "sb.Length = 4"
Show "sb.ToString()"
Run "sb.Insert 0, ""<"""
Run "sb.Insert sb.Length, "">"""
Run "sb.Insert 99, ""x"""
Run "sb.Insert 1, ""ab"", 2"
Show "sb.ToString()"
Run "sb.Remove 1, 4"
Run "sb.Remove 1, 99"
Run "sb.Remove -1, 1"
Show "sb.ToString()"
Show "sb.ToString(1, 3)"
Show "sb.ToString(2, 9)"
Show "sb(0)"
Run "sb.Clear : sb.Append ""one two one two"""
Run "sb.Replace ""one"", ""1"""
Show "sb.ToString()"
Run "sb.Replace ""two"", ""2"", 0, 8"
Show "sb.ToString()"
Run "sb.Replace """", ""x"""
Run "sb.Length = -1"
' A long text: the capacity grows in chunks as .NET's does.
Run "sb.Clear"
For i = 1 To 100 : sb.Append "0123456789" : Next
Show "sb.Length"
Show "sb.Capacity"

' AppendFormat: composite formats.
Sub Format(pattern, args)
    Dim b
    Set b = CreateObject("System.Text.StringBuilder")
    On Error Resume Next
    b.AppendFormat pattern, args
    If Err.Number <> 0 Then
        WScript.Echo pattern & " -> " & Failure()
    Else
        WScript.Echo pattern & " -> [" & b.ToString() & "]"
    End If
End Sub
Format "{0} and {1}", Array("this", "that")
Format "{1}{0}{1}", Array("a", "b")
Format "{0,6}|{0,-6}|", Array("ab")
Format "{0:D5} {0:X} {0:x8} {1:X}", Array(255, CLng(-1))
Format "{0:N} {0:N0} {0:N3} {1:N1}", Array(1234567.891, -0.05)
Format "{0:F} {0:F0} {0:F4} {1:F2}", Array(2.345, 2.5)
Format "{0:P} {0:P0}", Array(0.1234)
Format "{0:C} {1:C}", Array(1234.5, -2)
Format "{0:E} {0:E2}", Array(12345.678)
Format "{0:0.00} {0:#,##0} {0:000000} {1:0.##}", Array(1234.5, 0.5)
Format "{0:G} {0:zz} {1:D3}", Array(1.5, "text")
Format "{{literal}} {0}", Array(1)
Format "{2}", Array(1)
Format "{0", Array(1)
Format "}", Array(1)
Format "{x}", Array(1)
Dim fb
Set fb = CreateObject("System.Text.StringBuilder")
fb.AppendFormat "{0}-{1}-{2}", "one", 2, 3.5
WScript.Echo "separate arguments -> [" & fb.ToString() & "]"

' ---- WScript.Network: names of this user and machine ----
Set net = CreateObject("WScript.Network")
Show "TypeName(net.UserName)"
Show "Len(net.UserName) > 0"
Show "Len(net.ComputerName) > 0"
Show "InStr(net.ComputerName, ""."")"
Show "Len(net.UserDomain) > 0"
Show "net.EnumNetworkDrives().Count"
Show "net.EnumPrinterConnections.Count"
Show "net.MapNetworkDrive(""Z:"", ""\\server\share"")"
Run "net.UserName = ""someone"""

' ---- Names CreateObject does not know ----
Show "CreateObject(""No.Such.Thing"")"
Show "TypeName(CreateObject(""SYSTEM.COLLECTIONS.ARRAYLIST""))"
Show "TypeName(WScript.CreateObject(""system.text.stringbuilder""))"
