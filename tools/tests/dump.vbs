Function Twice(n)
    For i = 1 To 2 : Twice = n * 2 : Next
End Function
x = Twice(2) / 0
