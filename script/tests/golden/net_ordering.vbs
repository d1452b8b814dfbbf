' How .NET orders and compares what scripts give it: ArrayList.Sort and
' SortedList keys use Comparer.Default (strings in the English culture's
' linguistic order, values of one type by value, two types not at all).

Function Sorted(items)
    Dim list, item
    Set list = CreateObject("System.Collections.ArrayList")
    For Each item In items : list.Add item : Next
    On Error Resume Next
    list.Sort
    If Err.Number <> 0 Then
        Sorted = "error " & Err.Number & " " & Err.Description
        Exit Function
    End If
    On Error GoTo 0
    Dim parts(), i
    ReDim parts(list.Count - 1)
    For i = 0 To list.Count - 1
        If IsObject(list(i)) Then
            parts(i) = TypeName(list(i))
        ElseIf IsEmpty(list(i)) Then
            parts(i) = "Empty"
        ElseIf IsNull(list(i)) Then
            parts(i) = "Null"
        Else
            parts(i) = CStr(list(i))
        End If
    Next
    Sorted = Join(parts, " ")
End Function

Sub Case_(label, items)
    WScript.Echo label & ": " & Sorted(items)
End Sub

' Strings: letters case-insensitively first, lower case before upper on a tie,
' symbols before digits before letters, accents after the plain letter.
Case_ "words", Array("pear", "Apple", "apple", "banana", "Banana", "cherry")
Case_ "symbols digits letters", Array("b", "2", "_", "a", " ", "10", "!", "~", "1")
Case_ "prefixes", Array("abc", "ab", "abcd", "a", "")
Case_ "accents", Array("resume", "résumé", "Resume", "rose", "résume")
Case_ "hyphen and apostrophe", Array("coop", "co-op", "cop", "co", "can't", "cant")
Case_ "digits as text", Array("100", "20", "3", "1000")
Case_ "sharp s and ligature", Array("strasse", "straße", "strb", "aether", "æther", "af")

' Numbers of one type, by value.
Case_ "integers", Array(5, -3, 0, 12, 7)
Case_ "doubles", Array(2.5, -0.5, 1E+300, 0.1, -1E-300)
Case_ "longs", Array(CLng(70000), CLng(-70000), CLng(1))
Case_ "booleans", Array(True, False, True)
Case_ "dates", Array(#2024-03-01#, #1999-12-31#, #1899-12-29 6:00#, #1899-12-29 18:00#)
Case_ "currency", Array(CCur(2.5), CCur(-1), CCur(0.0001))
Case_ "bytes", Array(CByte(200), CByte(3), CByte(255))

' Empty (null in .NET) comes first and mixes with anything; Null (DBNull) does not.
Case_ "empties", Array(3, Empty, 1, Empty)
Case_ "empties and strings", Array("b", Empty, "a")
Case_ "only nulls", Array(Null, Null)
Case_ "null and number", Array(Null, 1)

' Two types fail, even two kinds of whole number.
Case_ "numbers and strings", Array(1, "a")
Case_ "integer and long", Array(1, 100000)
Case_ "integer and double", Array(1, 1.5)
Case_ "number text and number", Array("2", 1)
Case_ "one of each is alone", Array("only")
Case_ "nothing to sort", Array()

' Objects cannot be ordered, except one against itself.
Dim d
Set d = CreateObject("Scripting.Dictionary")
WScript.Echo "same object twice: " & Sorted(Array(d, d))
WScript.Echo "two objects: " & Sorted(Array(d, CreateObject("Scripting.Dictionary")))
WScript.Echo "arrays: " & Sorted(Array(Array(1), Array(2)))

' A failed sort leaves the list as it was.
Dim list
Set list = CreateObject("System.Collections.ArrayList")
list.Add "b" : list.Add 1 : list.Add "a"
On Error Resume Next
list.Sort
WScript.Echo "after failure: " & Err.Number & " " & list(0) & " " & list(1) & " " & list(2)
On Error GoTo 0

' Sorting a range, and Sort with Nothing for the comparer.
list.Clear
list.Add "d" : list.Add "c" : list.Add "b" : list.Add "a"
list.Sort 1, 2, Nothing
WScript.Echo "range sorted: " & Join(list.ToArray(), " ")
list.Sort Nothing
WScript.Echo "all sorted: " & Join(list.ToArray(), " ")
