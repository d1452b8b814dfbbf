' The errors of a text given to Eval or Execute that does not parse. [Windows]:
' what Windows' VBScript is recorded doing; [reference]: the language reference, where nothing records Windows.
On Error Resume Next

Dim v, bad
' A text that is no expression is a syntax error to Eval (1002) [Windows]; an
' unclosed parenthesis still says what it expected [reference]. Execute's
' statements keep their own complaints [reference].
For Each bad In Array("1 +", "*", "x = = 1", "(1")
    v = Eval(bad)
    WScript.Echo "Eval(""" & bad & """): " & Err.Number & "|" & Err.Description & "|" & Err.Source
    Err.Clear
Next
For Each bad In Array("x = ", "If")
    Execute bad
    WScript.Echo "Execute(""" & bad & """): " & Err.Number & "|" & Err.Description & "|" & Err.Source
    Err.Clear
Next
