' System.Collections.Stack, Queue, SortedList and Hashtable: each line runs one
' call and prints what it gave or the error .NET reported through COM.
Dim st, qu, sl, ht, entry, item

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

' ---- Stack: last in, first out ----
Set st = CreateObject("System.Collections.Stack")
Show "TypeName(st)"
Show "st.Pop()"
Show "st.Peek()"
Run "st.Push 1 : st.Push ""two"" : st.Push 3.5"
Show "st.Count"
Show "st.ToArray()"
Show "st.Peek()"
Show "st.Pop()"
Show "st.Count"
Show "st.Contains(""two"")"
Show "st.Contains(""TWO"")"
Show "st.Contains(CLng(1))"
For Each item In st : WScript.Echo "  each " & item : Next
Run "st.Clear"
Show "st.Count"
Show "st.Enqueue(1)"

' ---- Queue: first in, first out ----
Set qu = CreateObject("System.Collections.Queue")
Show "TypeName(qu)"
Show "qu.Dequeue()"
Run "qu.Enqueue ""a"" : qu.Enqueue ""b"" : qu.Enqueue ""c"""
Show "qu.Peek()"
Show "qu.Dequeue()"
Show "qu.ToArray()"
Show "qu.Contains(""c"")"
For Each item In qu : WScript.Echo "  each " & item : Next
Run "qu.TrimToSize"
Show "qu.Count"
Show "qu.Push(1)"

' ---- SortedList: keys kept in order ----
Set sl = CreateObject("System.Collections.SortedList")
Show "TypeName(sl)"
Run "sl.Add ""pear"", 3 : sl.Add ""Apple"", 1 : sl.Add ""banana"", 2"
Run "sl.Add ""apple"", 9"
Run "sl.Add ""pear"", 4"
Run "sl.Add Empty, 4"
Run "sl.Add 5, ""five"""
Show "sl.Count"
Show "sl.GetKey(0)"
Show "sl.GetByIndex(0)"
Show "sl.GetKey(1)"
Show "sl.GetKey(4)"
Show "sl.GetByIndex(-1)"
Show "sl(""banana"")"
Show "sl.Item(""missing"")"
Show "sl(5)"
Show "sl.IndexOfKey(""pear"")"
Show "sl.IndexOfKey(""Pear"")"
Show "sl.IndexOfValue(9)"
Show "sl.ContainsKey(""apple"")"
Show "sl.Contains(""cherry"")"
Show "sl.ContainsValue(3)"
Run "sl(""cherry"") = 7"
Run "sl(""pear"") = 30"
Run "sl.SetByIndex 0, ""first"""
Run "sl.Remove ""banana"""
Run "sl.Remove ""not there"""
Run "sl.RemoveAt 9"
Show "sl.Keys.Count"
WScript.Echo "  keys = " & Join(sl.Keys.ToArray(), " ")
For Each entry In sl
    WScript.Echo "  " & TypeName(entry) & " " & entry.Key & " = " & entry.Value
Next
Dim i
For i = 0 To sl.Count - 1
    WScript.Echo "  at " & i & ": " & sl.GetKey(i) & " = " & sl.GetByIndex(i)
Next
Run "sl.Clear"
Run "sl.Add 10, ""ten"" : sl.Add 2, ""two"" : sl.Add -1, ""minus one"""
WScript.Echo "  keys = " & Join(sl.GetKeyList().ToArray(), " ")
Run "sl.Add 2.5, ""a Double among Integers"""
Show "sl.Capacity"

' ---- Hashtable: keys by .NET equality ----
Set ht = CreateObject("System.Collections.Hashtable")
Show "TypeName(ht)"
Run "ht.Add ""one"", 1 : ht.Add 1, ""Integer one"" : ht.Add CLng(1), ""Long one"""
Run "ht.Add ""one"", 11"
Run "ht.Add Empty, 0"
Show "ht.Count"
Show "ht(""one"")"
Show "ht(""ONE"")"
Show "ht(1)"
Show "ht(CLng(1))"
Show "ht(1.0)"
Show "ht.ContainsKey(""one"")"
Show "ht.ContainsValue(""Long one"")"
Run "ht(""two"") = 2"
Run "ht(""one"") = ""uno"""
Run "ht.Remove 1"
Run "ht.Remove ""nothing"""
Show "ht.Count"
WScript.Echo "  keys = " & Join(ht.Keys.ToArray(), " ")
WScript.Echo "  values = " & Join(ht.Values.ToArray(), " ")
For Each entry In ht
    WScript.Echo "  " & entry.Key & " = " & entry.Value
Next
Run "ht.Clear"
Show "ht.Count"
