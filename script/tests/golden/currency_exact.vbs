' Currency is a 64-bit count of ten-thousandths: conversions into it and
' sums, differences and products with it keep every digit.
Sub Show(label, value)
    WScript.Echo label & ": " & TypeName(value) & " " & value
End Sub

Sub ShowError(label, expression)
    On Error Resume Next
    Dim v
    v = Eval(expression)
    If Err.Number = 0 Then
        WScript.Echo label & ": no error, " & TypeName(v) & " " & v
    Else
        WScript.Echo label & ": error " & Err.Number & " " & Err.Description
    End If
End Sub

' Whole numbers stay whole, up to the end of the range.
Show "ccur_big_whole", CCur(17167680177565)
Show "ccur_max_whole", CCur(922337203685477)
Show "ccur_min_whole", CCur(-922337203685477)
Show "ccur_max_text", CCur("922337203685477.5807")
Show "ccur_min_text", CCur("-922337203685477.5808")
ShowError "ccur_past_max_text", "CCur(""922337203685477.5808"")"
ShowError "ccur_past_max_double", "CCur(922337203685478)"
ShowError "ccur_past_min_double", "CCur(-1E15)"

' From a Double: rounded at the fourth decimal, halves to even.
Show "ccur_double_half_down", CCur(0.03125)
Show "ccur_double_half_up", CCur(0.09375)
Show "ccur_double_fraction", CCur(1234567.8)
Show "ccur_double_long_fraction", CCur(1.23456789)
Show "ccur_tenth_sum", CCur(0.1 + 0.2)

' From text: digit by digit, halves to even.
Show "ccur_text_half_even_down", CCur("2.00005")
Show "ccur_text_half_even_up", CCur("2.00015")
Show "ccur_text_past_half", CCur("2.000050001")
Show "ccur_text_decorated", CCur(" ($1,234.5) ")
Show "ccur_text_exponent", CCur("1.23456e2")
ShowError "ccur_text_not_a_number", "CCur(""12abc"")"
ShowError "ccur_null", "CCur(Null)"
Show "ccur_boolean", CCur(True)
Show "ccur_empty", CCur(Empty)

' Arithmetic: Currency with Currency or a whole number stays Currency.
Dim big
big = CCur(922337203685477)
Show "add_near_max", big + CCur(0.5807)
Show "sub_near_min", -big - CCur(0.5808)
ShowError "add_past_max", "CCur(922337203685477) + 1"
ShowError "sub_past_min", "CCur(-922337203685477) - 1"
ShowError "negate_min", "-(CCur(-922337203685477) - CCur(0.5808))"
Show "mul_exact", CCur(1.5) * CCur(2.25)
Show "mul_half_to_even_down", CCur(0.0001) * CCur(0.5)
Show "mul_half_to_even_up", CCur(0.0001) * CCur(1.5)
Show "mul_by_long", CCur("92233720368547.7") * 10
ShowError "mul_past_max", "CCur(461168601842739) * 3"
Show "add_integer", CCur(1) + 1
Show "add_boolean", CCur(1) + True
Show "add_double", CCur(1) + 1.5
Show "sub_single", CCur(1) - CSng(1.5)
Show "add_numeric_text", CCur(1) + "2"
Show "mul_double", CCur(1) * 1.5
Show "mul_single", CCur(2) * CSng(1.5)
Show "div_currency", CCur(10) / CCur(4)
Show "div_thirds", CCur(10) / CCur(3)
Show "intdiv", CCur(7) \ 2
Show "mod", CCur(7) Mod 2

' Fibonacci in Currency: every number printed whole.
Dim a, b, t, i
a = CCur(0) : b = CCur(1)
For i = 1 To 72
    t = a + b : a = b : b = t
Next
Show "fibonacci_73", b

' Comparisons are exact between Currency and whole numbers.
WScript.Echo "compare_whole: " & (CCur(922337203685477) = 922337203685477)
WScript.Echo "compare_fraction: " & (CCur("922337203685477.5807") > CCur(922337203685477))
WScript.Echo "compare_double: " & (CCur(0.1) = 0.1)

' Functions keep the subtype and the digits.
Show "int_negative", Int(CCur(-1.5))
Show "fix_negative", Fix(CCur(-1.5))
Show "abs_min_plus_one", Abs(CCur("-922337203685477.5807"))
ShowError "abs_min", "Abs(CCur(""-922337203685477.5808""))"
Show "round_half_even_2", Round(CCur(2.345), 2)
Show "round_half_even_0", Round(CCur(2.5))
Show "round_half_odd_0", Round(CCur(3.5))
Show "clng_half_even", CLng(CCur(2.5))
Show "cdbl", CDbl(CCur(1.1))
Show "cstr_whole", CStr(CCur(5))
Show "cstr_fraction", CStr(CCur(-0.05))
