' InputBox on the console: each line of input is an answer, an empty line is
' "", and the end of input is Cancel, which answers Empty (standard input is
' in inputbox_cancel.stdin).
Dim answer, n
n = 0
Do
    answer = InputBox("Value?", "Title", "default")
    If IsEmpty(answer) Then Exit Do
    n = n + 1
    WScript.Echo "answer " & n & ": [" & answer & "] " & TypeName(answer)
Loop
WScript.Echo "cancelled after", n, "answers:", TypeName(answer), IsEmpty(InputBox("Again?"))
