' A constant given to a by-reference parameter goes by value, as a literal
' does, whatever the route of the call and wherever the constant is declared;
' a variable beside it still goes by reference.
Const G = 3
Sub AddOne(ByRef x) : x = x + 1 : End Sub
Function Inc(ByRef x) : x = x + 10 : Inc = x : End Function
Sub Swap(ByRef a, ByRef b) : Dim t : t = a : a = b : b = t : End Sub
Class Counter
    Public Sub Bump(ByRef x) : x = x + 100 : End Sub
End Class
Dim o : Set o = New Counter
Dim ref : Set ref = GetRef("AddOne")

Sub InABody()
    Const K = 3
    Dim v, r, pass
    For pass = 1 To 2 ' a loop: the body is compiled
        v = 3
        AddOne K : AddOne v
        Call AddOne(K)
        r = Inc(K)
        o.Bump K
        ref K
        Swap K, v
        Execute "AddOne K"
        WScript.Echo "local:", K, v, r
        AddOne G : r = Inc(G) : o.Bump G : ref G : Execute "AddOne G"
        WScript.Echo "global from a body:", G, r
    Next
End Sub
InABody

Dim v, r, pass
For pass = 1 To 2
    v = 3
    AddOne G : AddOne v
    Call AddOne(G)
    r = Inc(G)
    o.Bump G
    ref G
    Swap G, v
    WScript.Echo "top level:", G, v, r
Next
ExecuteGlobal "Const H = 5 : Dim w : For pass = 1 To 2 : AddOne H : Next : w = Inc(H)"
WScript.Echo "executed:", H, w
