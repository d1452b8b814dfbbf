' System.Collections.ArrayList: each line runs one call and prints what it
' gave (type and value) or the error .NET reported through COM.
Dim list, other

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
    If Err.Source <> "" Then Failure = Failure & " [" & Err.Source & "]"
End Function

' Runs a statement; prints only a failure.
Sub Run(statement)
    On Error Resume Next
    ExecuteGlobal statement
    If Err.Number <> 0 Then WScript.Echo statement & " -> " & Failure()
End Sub

' Prints the value of an expression, or its failure.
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

Sub Contents()
    WScript.Echo "  list = " & Describe(list.ToArray())
End Sub

Set list = CreateObject("System.Collections.ArrayList")
Show "TypeName(list)"
Show "list.Count"
Show "list.Capacity"
Show "list.Add(""a"")"
Show "list.Add(""b"")"
Show "list.Capacity"
Run "list.Add ""c"" : list.Add ""d"" : list.Add ""e"""
Show "list.Capacity"
Contents
Show "list(0)"
Show "list.Item(4)"
Show "list(5)"
Show "list(-1)"
Show "list(""2"")"
Show "list(1.5)"
Show "list(""x"")"
Run "list(0) = ""A"""
Run "list.Item(1) = ""B"""
Run "list(5) = ""F"""
Contents

' Insert, Remove and the ranges.
Run "list.Insert 0, ""start"""
Run "list.Insert list.Count, ""end"""
Run "list.Insert 99, ""nowhere"""
Run "list.Insert -1, ""nowhere"""
Contents
Run "list.Remove ""c"""
Run "list.Remove ""not there"""
Run "list.RemoveAt 0"
Run "list.RemoveAt list.Count"
Contents
Run "list.RemoveRange 1, 2"
Run "list.RemoveRange -1, 1"
Run "list.RemoveRange 0, -1"
Run "list.RemoveRange 1, 10"
Contents
Run "list.Clear"
Show "list.Count"
Show "list.Capacity"

' Equality is .NET's: the same type and value, strings by every character.
Run "list.Add 1 : list.Add CLng(2) : list.Add 2.5 : list.Add ""Two"" : list.Add Empty : list.Add Null"
Show "list.Contains(1)"
Show "list.Contains(CLng(1))"
Show "list.Contains(2)"
Show "list.Contains(CLng(2))"
Show "list.Contains(2.5)"
Show "list.Contains(""two"")"
Show "list.Contains(""Two"")"
Show "list.Contains(Empty)"
Show "list.Contains(Null)"
Show "list.IndexOf(CLng(2))"
Show "list.IndexOf(""Two"", 3)"
Show "list.IndexOf(""Two"", 4)"
Show "list.IndexOf(1, 7)"
Show "list.IndexOf(1, 0, 7)"
Show "list.LastIndexOf(Null)"
Run "list.Add 1"
Show "list.IndexOf(1)"
Show "list.LastIndexOf(1)"
Show "list.LastIndexOf(1, 5)"
Show "list.LastIndexOf(1, 6)"
Contents

' Reverse, GetRange, AddRange, InsertRange.
Run "list.Reverse"
Contents
Run "list.Reverse 1, 2"
Contents
Run "list.Reverse 5, 3"
Set other = list.GetRange(1, 2)
WScript.Echo "  range = " & Describe(other.ToArray()) & " " & TypeName(other)
Run "list.Clear : list.AddRange Array(3, 1, 2)"
Run "list.InsertRange 1, Array(""x"", ""y"")"
Run "list.InsertRange 9, Array(""z"")"
Run "list.AddRange Nothing"
Contents

' The capacity grows four, eight, sixteen... and is set to no less than the count.
Run "list.Clear"
Run "list.Capacity = 0"
Show "list.Capacity"
Run "list.Capacity = 100"
Show "list.Capacity"
Run "list.Add 1 : list.Add 2 : list.TrimToSize"
Show "list.Capacity"
Run "list.Capacity = 1"

' For Each walks the items; an array copy keeps them after the list changes.
Dim item, copy, n
Run "list.Clear"
For n = 1 To 3 : list.Add n * 10 : Next
copy = list.ToArray()
list.Clear
For Each item In copy : WScript.Echo "  each " & item : Next
list.Add "again"
For Each item In list : WScript.Echo "  each " & item : Next

' Objects are kept by reference.
Set other = CreateObject("Scripting.Dictionary")
list.Add other
other("k") = "v"
Show "list(1)(""k"")"
Show "list.Contains(other)"
Show "list.IndexOf(other)"
Show "list.Count()"
Show "list.NoSuchMember"
Run "list.Count = 3"
Show "list.Add()"
