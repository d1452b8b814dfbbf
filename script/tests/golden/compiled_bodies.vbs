' Compiled bodies in their other homes: class methods and properties reading
' fields, Execute in a procedure's scope and at top level, With, For Each and
' Select around loops, recursion from inside a loop, and For's other steps.
Class Counter
    Private total
    Public items
    Private Sub Class_Initialize()
        total = 0
        items = Array(1, 2, 3)
    End Sub
    Public Sub AddUp(n)
        Dim k
        For k = 1 To n
            total = total + k * 2
        Next
    End Sub
    Public Property Get Sum()
        Dim k, s
        For k = 0 To UBound(items)
            s = s + items(k) + total
        Next
        Sum = s
    End Property
    Public Property Let Scale(f)
        Dim k
        For k = 0 To UBound(items)
            items(k) = items(k) * f
        Next
    End Property
End Class
Dim c, x, i, t
Set c = New Counter
c.AddUp 4
WScript.Echo c.Sum
c.Scale = 3
WScript.Echo c.Sum & " " & Join(c.items, ",")
Sub Local()
    Dim y, k
    y = 1
    For k = 1 To 3
        Execute "y = y * 2 : For z = 1 To 2 : y = y + z : Next"
    Next
    WScript.Echo "local " & y
End Sub
Local
x = 0
ExecuteGlobal "For i = 1 To 3 : x = x + i : Next"
WScript.Echo "global " & x
With c
    For i = 1 To 2
        .AddUp i
    Next
End With
WScript.Echo c.Sum
t = ""
For Each x In Array("a", "b")
    For i = 1 To 2
        t = t & x & i
    Next
Next
WScript.Echo t
i = 0
Do
    i = i + 1
    Select Case i
        Case 2: Exit Do
    End Select
Loop
WScript.Echo "exit do from select: " & i
Function Nested(n)
    Dim k, r
    r = 0
    For k = 1 To n
        If k Mod 2 = 0 Then r = r + Nested(k - 1) Else r = r + 1
    Next
    Nested = r
End Function
WScript.Echo Nested(10)
For i = 1 To 3 Step 0
    WScript.Echo "zero step " & i
    If i = 1 Then Exit For
Next
For i = 5 To 1 Step -2
    WScript.Echo "down " & i
Next
For i = 1.5 To 3
    WScript.Echo "frac " & i
Next

WScript.Echo "-- For Each"
Dim d, item, list, n
Set d = CreateObject("Scripting.Dictionary")
d.Add "one", 1
d.Add "two", 2
For Each item In d
    WScript.Echo "key " & item & " = " & d(item)
Next
list = Array(1, 2, 3)
For Each item In list
    list(2) = 30
    WScript.Echo "snapshot " & item
Next
WScript.Echo "after " & list(2) & ", item " & item
n = 0
For Each item In Array()
    n = n + 1
Next
WScript.Echo "empty: " & n & " " & IsEmpty(item)
For Each item In Array(5, 6, 7)
    If item = 6 Then Exit For
    WScript.Echo "until six " & item
Next
WScript.Echo "left at " & item
Set list = Nothing
For Each item In Array(New Counter, New Counter)
    item.AddUp 1
    WScript.Echo "object " & item.Sum
Next
On Error Resume Next
For Each item In 42
    WScript.Echo "body once for no collection, err " & Err.Number
    Err.Clear
Next
WScript.Echo "after it, err " & Err.Number
On Error GoTo 0
Function Total(values)
    Dim v, t
    For Each v In values
        t = t + v
    Next
    Total = t
End Function
WScript.Echo "total " & Total(Array(1, 2, 3.5))
