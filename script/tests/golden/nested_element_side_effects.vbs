' An index of `a(i)(j) = value` that replaces what `a` holds: the indexes run
' first, then the variable is looked at as it is by then (no stale array, no
' crash), in the tree's statements, the compiled ones, With blocks and Execute.
Dim a, mode, log

' What the fuzzer found: the index turns the array into a number.
Function F() : a = 5 : F = 1 : End Function
On Error Resume Next
a = Array(1, 2, 3)
a(F)() = "x"
WScript.Echo "found:", Err.Number, TypeName(a)
Err.Clear
On Error GoTo 0

' The index's side effect, by mode.
Function G()
    log = log & "G"
    Select Case mode
    Case "scalar": a = 0
    Case "resized": ReDim a(1000)
    Case "text": a = "text"
    Case "other": a = Array(Array("p", "q"), Array("r", "s"))
    Case "dictionary"
        Set a = CreateObject("Scripting.Dictionary")
        a(1) = Array("d0", "d1")
        a(0) = "zero"
    Case "holder"
        a = Array("h", CreateObject("Scripting.Dictionary"))
    End Select
    G = 1
End Function

Function Shown(v)
    Dim i, parts(), k
    If IsArray(v) Then
        If UBound(v) > 9 Then
            Shown = "(0 To " & UBound(v) & ")"
            Exit Function
        End If
        ReDim parts(UBound(v))
        For i = 0 To UBound(v)
            parts(i) = Shown(v(i))
        Next
        Shown = "(" & Join(parts, " ") & ")"
    ElseIf IsObject(v) Then
        Shown = TypeName(v) & "["
        For Each k In v.Keys
            Shown = Shown & k & "=" & Shown(v(k)) & ";"
        Next
        Shown = Shown & "]"
    ElseIf IsEmpty(v) Then
        Shown = "-"
    Else
        Shown = CStr(v)
    End If
End Function

Sub Fresh()
    a = Array(Array("a", "b"), Array("c", Array("e0", "e1")))
End Sub

Dim statements, modes, ways, s, m, w, code
statements = Array("a(G)(0) = ""x""", "a(G)() = ""x""", "a(G, G)() = ""x""", "a(0)(G)(0) = ""x""", "a(G)(G) = ""x""", _
                   "a(1)(G)(G - 1) = ""x""")
modes = Array("none", "scalar", "resized", "text", "other", "dictionary", "holder")
' The same statement run by the tree, compiled in a loop, and inside With.
ways = Array("@", "For pass = 1 To 1 : @ : Next", "With box : @ : End With")
Class Box : End Class
Dim box : Set box = New Box

Sub RunAll(where)
    Dim s, m, w, outcome
    For Each s In statements
        For Each m In modes
            outcome = ""
            For Each w In ways
                mode = m : log = ""
                Fresh
                On Error Resume Next
                If where = "global" Then
                    ExecuteGlobal Replace(w, "@", s)
                Else
                    Execute Replace(w, "@", s)
                End If
                outcome = outcome & " | " & Err.Number & " " & log & " " & Shown(a)
                Err.Clear
                On Error GoTo 0
            Next
            WScript.Echo where & ": " & s & " [" & m & "]" & outcome
        Next
    Next
End Sub
RunAll "global"
RunAll "local"

' Straight in a compiled body and in the tree's, as statements of their own.
Sub Compiled()
    Dim pass
    For pass = 1 To 2
        mode = "other" : Fresh
        a(G)(1) = "y"
        WScript.Echo "compiled:", Shown(a)
        mode = "resized" : Fresh
        On Error Resume Next
        a(0)(G)(0) = "y"
        WScript.Echo "compiled:", Err.Number, UBound(a)
        On Error GoTo 0
    Next
End Sub
Compiled
mode = "other" : Fresh
a(G)(1) = "y"
WScript.Echo "tree:", Shown(a)

' The bounds of ReDim make its name a procedure's: nothing is left to resize.
Dim shifting
Function Bound()
    ExecuteGlobal "Function shifting() : shifting = 9 : End Function"
    Bound = 3
End Function
On Error Resume Next
ReDim shifting(Bound)
WScript.Echo "redim of a name made a procedure:", Err.Number, shifting()
