' Small programs of the kind published scripts are: they reach .NET's
' collections through COM for what VBScript lacks (sorting, stacks, queues).
Option Explicit

' ---- Sorting the words of a text, with a count of each ----
Sub WordList(text)
    Dim words, counts, word, cleaned, sortedWords
    Set words = CreateObject("System.Collections.ArrayList")
    Set counts = CreateObject("Scripting.Dictionary")
    counts.CompareMode = vbTextCompare
    For Each word In Split(text, " ")
        cleaned = LCase(Replace(Replace(word, ",", ""), ".", ""))
        If cleaned <> "" Then
            If Not counts.Exists(cleaned) Then
                counts.Add cleaned, 0
                words.Add cleaned
            End If
            counts(cleaned) = counts(cleaned) + 1
        End If
    Next
    words.Sort
    For Each word In words
        WScript.Echo Left(word & Space(8), 8) & String(counts(word), "*")
    Next
    words.Reverse
    WScript.Echo "last word: " & words(0) & ", " & words.Count & " words"
End Sub

WordList "The quick brown fox jumps over the lazy dog. The dog sleeps, the fox runs."

' ---- A reverse Polish calculator on a Stack ----
Function Rpn(expression)
    Dim stack, token, a, b
    Set stack = CreateObject("System.Collections.Stack")
    For Each token In Split(expression, " ")
        Select Case token
        Case "+", "-", "*", "/"
            b = stack.Pop() : a = stack.Pop()
            Select Case token
            Case "+" : stack.Push a + b
            Case "-" : stack.Push a - b
            Case "*" : stack.Push a * b
            Case "/" : stack.Push a / b
            End Select
        Case Else
            stack.Push CDbl(token)
        End Select
    Next
    If stack.Count <> 1 Then Err.Raise 5, "Rpn", "unbalanced expression"
    Rpn = stack.Pop()
End Function

WScript.Echo "3 4 + 2 * = " & Rpn("3 4 + 2 *")
WScript.Echo "5 1 2 + 4 * + 3 - = " & Rpn("5 1 2 + 4 * + 3 -")
On Error Resume Next
WScript.Echo Rpn("1 +")
WScript.Echo "1 + -> " & Err.Description
Err.Clear
WScript.Echo Rpn("1 2")
WScript.Echo "1 2 -> " & Err.Description
On Error GoTo 0

' ---- The shortest way through a maze, breadth first with a Queue ----
Dim maze
maze = Array( _
    "S.#.....", _
    ".##.###.", _
    "....#...", _
    ".##...#E")

Function Cell(r, c)
    Cell = Mid(maze(r), c + 1, 1)
End Function

Function Shortest()
    Dim queue, seen, here, parts, r, c, steps, moves, m, nr, nc
    Set queue = CreateObject("System.Collections.Queue")
    Set seen = CreateObject("System.Collections.Hashtable")
    moves = Array(Array(0, 1), Array(1, 0), Array(0, -1), Array(-1, 0))
    queue.Enqueue "0,0,0"
    seen.Add "0,0", True
    Do While queue.Count > 0
        parts = Split(queue.Dequeue(), ",")
        r = CInt(parts(0)) : c = CInt(parts(1)) : steps = CInt(parts(2))
        If Cell(r, c) = "E" Then
            Shortest = steps
            Exit Function
        End If
        For Each m In moves
            nr = r + m(0) : nc = c + m(1)
            If nr >= 0 And nr <= UBound(maze) And nc >= 0 And nc < Len(maze(0)) Then
                If Cell(nr, nc) <> "#" And Not seen.ContainsKey(nr & "," & nc) Then
                    seen.Add nr & "," & nc, True
                    queue.Enqueue nr & "," & nc & "," & (steps + 1)
                End If
            End If
        Next
    Loop
    Shortest = -1
End Function

WScript.Echo "shortest path: " & Shortest() & " steps"

' ---- A league table kept in key order by a SortedList ----
Dim table, results, game, score, team
Set table = CreateObject("System.Collections.SortedList")
results = Array("Reds 2 Blues 1", "Greens 0 Reds 0", "Blues 3 Greens 1", "Reds 1 Greens 2")
For Each game In results
    score = Split(game, " ")
    For Each team In Array(score(0), score(2))
        If Not table.ContainsKey(team) Then table.Add team, 0
    Next
    If CInt(score(1)) > CInt(score(3)) Then
        table(score(0)) = table(score(0)) + 3
    ElseIf CInt(score(1)) < CInt(score(3)) Then
        table(score(2)) = table(score(2)) + 3
    Else
        table(score(0)) = table(score(0)) + 1
        table(score(2)) = table(score(2)) + 1
    End If
Next
Dim i
For i = 0 To table.Count - 1
    WScript.Echo table.GetKey(i) & ": " & table.GetByIndex(i)
Next

' ---- A report built with a StringBuilder ----
Dim report, items, prices, n
Set report = CreateObject("System.Text.StringBuilder")
items = Array("Tea", "Coffee", "Biscuits")
prices = Array(2.5, 3.75, 1.2)
report.AppendLine "Item        Price"
report.AppendLine String(17, "-")
For n = 0 To UBound(items)
    report.AppendFormat "{0,-10}{1,7:F2}", items(n), prices(n)
    report.AppendLine
Next
report.AppendFormat "{0,-10}{1,7:F2}", "Total", prices(0) + prices(1) + prices(2)
WScript.Echo report.ToString()

' ---- Dice thrown with System.Random: every face turns up ----
Dim dice, faces(6), throw
Set dice = CreateObject("System.Random")
For throw = 1 To 600
    n = dice.Next_2(1, 7)
    faces(n) = faces(n) + 1
Next
Dim allFaces
allFaces = True
For n = 1 To 6
    If faces(n) = 0 Then allFaces = False
Next
WScript.Echo "every face seen: " & allFaces & ", none outside: " & (IsEmpty(faces(0)))
