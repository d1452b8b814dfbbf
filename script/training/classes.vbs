' Training workload: classes with fields, properties, methods, Me, With and
' objects made and dropped in a loop.
Class Account
  Private mBalance
  Private mHistory
  Public Owner

  Private Sub Class_Initialize()
    mBalance = 0
    mHistory = 0
  End Sub

  Public Property Get Balance()
    Balance = mBalance
  End Property

  Public Property Let Balance(v)
    mBalance = v
    mHistory = mHistory + 1
  End Property

  Public Property Get History()
    History = mHistory
  End Property

  Public Sub Deposit(amount)
    Me.Balance = (mBalance + amount) Mod 1000003
  End Sub

  Public Function Fee(rate)
    Fee = Int(mBalance * rate / 100)
  End Function
End Class

Class Node
  Public Value
  Public NextNode
End Class

Dim acct, i, fees, head, node, total, other

Set acct = New Account
acct.Owner = "training"
fees = 0
For i = 1 To 300000
  acct.Deposit i Mod 97
  If acct.History Mod 10 = 1 Then fees = fees + acct.Fee(50)
  acct.Balance = acct.Balance - (i Mod 3)
Next

Set head = Nothing
For i = 1 To 30000
  Set node = New Node
  node.Value = i
  Set node.NextNode = head
  Set head = node
Next
total = 0
Set node = head
Do While Not node Is Nothing
  total = total + node.Value
  Set node = node.NextNode
Loop

For i = 1 To 30000
  Set other = New Account
  With other
    .Owner = "n" & i
    .Deposit i
    total = (total + .Balance) Mod 1000003
  End With
Next

WScript.Echo acct.Balance & " " & acct.History & " " & fees & " " & total
