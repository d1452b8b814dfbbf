' Err.Source of the errors the engine raises itself, and what Err.Raise takes
' from an Err that was not cleared. Each line says whose behaviour it follows:
' [Windows] what Windows' VBScript is recorded doing, [reference] the language
' reference where nothing records Windows.
On Error Resume Next

Sub Show(label)
    WScript.Echo label & ": " & Err.Number & "|" & Err.Source & "|" & Err.Description & "|" _
        & Err.HelpFile & "|" & Err.HelpContext
End Sub

' The engine's own run-time errors name it as their source [Windows].
Dim x, a(1), o
x = 1 / 0 : Show "division by zero" : Err.Clear
x = a(5) : Show "subscript" : Err.Clear
x = o.Member : Show "no object" : Err.Clear
x = CLng("text") : Show "conversion" : Err.Clear
x = UnknownFunction(1) : Show "unknown name" : Err.Clear
' A compile error in a text run by Execute or Eval names the compiler [Windows].
Execute "x = (1" : Show "Execute, syntax" : Err.Clear
' A cleared Err gives a raised number its own description and the engine's
' source [reference].
Err.Raise 5 : Show "Raise 5 on a clear Err" : Err.Clear

' Values not cleared serve for the arguments left out [reference, Windows].
Err.Raise 1, "src", "desc", "hf", 1
Err.Raise 5
Show "Raise 5 after five arguments"
Err.Clear
Err.Raise 1, "test"
Err.Raise &h8007000E
Show "Raise E_OUTOFMEMORY after Raise 1, test"
Err.Clear
x = 1 / 0
Err.Raise 9, "mine"
Show "Raise 9 after a division by zero"
Err.Clear
' Given arguments replace the kept ones; an empty string is given [reference].
Err.Raise 1, "src", "desc", "hf", 1
Err.Raise 2, "s2", "other"
Show "given arguments replace"
Err.Clear

' VBScript's numbers run from 1 to 65535: beyond that is an invalid call (5);
' a result code stands for its number [Windows].
Dim n
For Each n In Array(65535, &h10000&, 100000, &h800A000B, vbObjectError + 1)
    Err.Raise n
    WScript.Echo n & " -> " & Err.Number & "|" & Err.Description
    Err.Clear
Next
