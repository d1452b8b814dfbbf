' hostprop: a native object's property set a million times, as a QOR program
' sets a control's caption (needs qor_bench's Form; it prints the caption)
Dim i
For i = 1 To 1000000
  Form.Caption = i
Next
