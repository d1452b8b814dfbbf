' WScript.Arguments and its Named and Unnamed views (arguments in the .args file).
Dim args, named, unnamed, a
Set args = WScript.Arguments
Set named = args.Named
Set unnamed = args.Unnamed
WScript.Echo "counts:", args.Count, args.Length, named.Count, named.Length, unnamed.Count, unnamed.Length
For Each a In args
    WScript.Echo "all: [" & a & "]"
Next
For Each a In unnamed
    WScript.Echo "unnamed: [" & a & "]"
Next
WScript.Echo "unnamed_by_index:", unnamed(0), unnamed.Item(1)
For Each a In named
    WScript.Echo "named: " & a & " = [" & named(a) & "] " & TypeName(named(a))
Next
WScript.Echo "exists_any_case:", named.Exists("OUT"), named.Exists("out"), named.Exists("nope")
WScript.Echo "value_after_first_colon: [" & named.Item("url") & "]"
WScript.Echo "flag_without_value: [" & named("verbose") & "] " & TypeName(named("verbose"))
WScript.Echo "switch_on_off:", named("fast") = True, named("slow") = False
WScript.Echo "repeated_last_wins: [" & named("out") & "]"
WScript.Echo "missing_is_empty:", IsEmpty(named("nope"))
WScript.Echo "default_member:", args(0)
' A view given an argument hands it to its default member (Item).
WScript.Echo "view_with_argument:", args.Named("url"), args.Unnamed(1), args.Named("OUT"), _
             IsEmpty(args.Named("nope")), WScript.Arguments.Named("verbose") = "", WScript.Arguments.Unnamed(0)
Dim view
For Each view In Array("args.Named(""out"", 1)", "args.Unnamed(7)")
    On Error Resume Next
    a = Eval(view)
    WScript.Echo "view_error: " & view & " " & Err.Number
    Err.Clear
    On Error GoTo 0
Next
On Error Resume Next
a = unnamed(5)
WScript.Echo "unnamed_past_end:", Err.Number, Err.Description
Err.Clear
a = args.Named.Bogus
WScript.Echo "unknown_member:", Err.Number
