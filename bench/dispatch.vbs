' dispatch: a host runs a short bound statement a hundred thousand times, as the
' QOR host fires a control's event (qor_bench runs "Button_Click 1" that often)
Dim clicks
clicks = 0
Sub Button_Click(k)
  clicks = clicks + k
  Form.Caption = clicks
End Sub
