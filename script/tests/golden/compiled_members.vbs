' Members of script class instances reached by compiled code: fields, property
' Get and Let, methods with arguments by reference and by value, the member
' cache meeting another class, private members, host objects, wrong counts,
' errors in either order, Let given an object, and recursion through fields.
Class Account
    Public owner
    Private mBalance
    Private mLog
    Private Sub Class_Initialize()
        mBalance = 0
        mLog = ""
    End Sub
    Public Property Get Balance()
        Balance = mBalance
    End Property
    Public Property Let Balance(v)
        If v < 0 Then Exit Property
        mBalance = v
    End Property
    Public Function Deposit(amount)
        mBalance = mBalance + amount
        mLog = mLog & "+" & amount
        Deposit = mBalance
    End Function
    Public Sub Take(ByRef fromHere, ByVal keep)
        mBalance = mBalance + fromHere
        fromHere = 0
        keep = 0
    End Sub
    Public Function Report()
        Report = owner & ":" & mBalance & " " & mLog
    End Function
    Private Function Secret()
        Secret = "secret"
    End Function
    Public Function Fails(n)
        Fails = 10 / n
    End Function
End Class

Class Other
    Public Balance
    Public owner
    Public Function Deposit(a)
        Deposit = "Other got " & a
    End Function
End Class

Sub Accounts()
    Dim a, k, cash, kept, r
    Set a = New Account
    For k = 1 To 3
        a.owner = "Ann" & k
        a.Balance = a.Balance + 10
        a.Balance = -5
        r = a.Deposit(k)
        a.Deposit k * 100
        cash = 7
        kept = 8
        a.Take cash, kept
        a.Take (cash), kept
        WScript.Echo r & " " & a.Balance & " cash=" & cash & " kept=" & kept & " " & a.Report()
    Next
End Sub
Accounts

' The same call sites meeting both classes in turn.
Sub Mixed()
    Dim items(1), k, x
    Set items(0) = New Account
    Set items(1) = New Other
    For k = 0 To 3
        Set x = items(k Mod 2)
        x.owner = "o" & k
        x.Balance = k
        WScript.Echo TypeName(x) & " " & x.owner & " " & x.Balance & " " & x.Deposit(k)
    Next
End Sub
Mixed

' What the straight route does not take: private members, host objects, other
' counts, a Nothing object (whose error comes before the argument's), a method
' that fails, a Let given an object.
Class Holder
    Public Default Property Get Value()
        Value = 42
    End Property
End Class
Sub Edges()
    Dim a, d, k, n, h
    Set a = New Account
    Set d = CreateObject("Scripting.Dictionary")
    On Error Resume Next
    For k = 1 To 1
        WScript.Echo a.Secret()
        WScript.Echo "Secret: " & Err.Number
        Err.Clear
        d.Add "k", 1
        d.Item("k") = d.Item("k") + 5
        WScript.Echo "dict " & d.Count & " " & d.Item("k")
        WScript.Echo a.Deposit(1, 2)
        WScript.Echo "Deposit(1, 2): " & Err.Number
        Err.Clear
        WScript.Echo a.Fails(0)
        WScript.Echo "Fails: " & Err.Number
        Err.Clear
        Set n = Nothing
        n.Deposit 1 / 0
        WScript.Echo "Nothing first: " & Err.Number
        Err.Clear
        n.owner = 1 / 0
        WScript.Echo "value first: " & Err.Number
        Err.Clear
        Set h = New Holder
        a.owner = h
        WScript.Echo "Let of an object: " & a.owner & " " & TypeName(a.owner)
        a.NoSuch 1
        WScript.Echo "NoSuch: " & Err.Number
        Err.Clear
    Next
End Sub
Edges

' Recursion through a field, and a terminator that a field assignment runs.
Class Node
    Public value
    Public nxt
    Public Function Sum()
        If IsObject(nxt) Then Sum = value + nxt.Sum() Else Sum = value
    End Function
End Class
Class Noisy
    Private Sub Class_Terminate()
        WScript.Echo "terminated"
    End Sub
End Class
Sub Chain()
    Dim head, n, k
    Set head = New Node
    head.value = 1
    Set n = head
    For k = 2 To 500
        Set n.nxt = New Node
        Set n = n.nxt
        n.value = k
    Next
    WScript.Echo head.Sum()
    For k = 1 To 1
        Set head.nxt = New Noisy
        head.nxt = 5
        WScript.Echo "after the field's Let: " & head.nxt
    Next
End Sub
Chain
