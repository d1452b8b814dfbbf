' Members of script classes reached from call sites that remember the member:
' one site meeting several classes, fields, properties, methods read as values,
' privacy, by-reference arguments, and objects released while a call runs.
Class First
    Public Tag
    Public Function Who() : Who = "First.Who" : End Function
End Class
Class Second
    Public Function Who() : Who = "Second.Who" : End Function
    Public Tag
End Class
Class Hidden
    Private Function Who() : Who = "hidden" : End Function
    Private Tag
End Class
Class AsProperty
    Private mTag
    Public Property Get Who : Who = "AsProperty.Who" : End Property
    Public Property Get Tag : Tag = "[" & mTag & "]" : End Property
    Public Property Let Tag(v) : mTag = v : End Property
End Class
Class AsField
    Public Who, Tag
End Class

Dim list(5), k, line, tag, errors
Set list(0) = New First : Set list(1) = New Second : Set list(2) = New Hidden
Set list(3) = New AsProperty : Set list(4) = New AsField : Set list(5) = New First
list(4).Who = "AsField.Who"
On Error Resume Next
For k = 0 To 5
    line = "-" : tag = "-" : errors = ""
    line = list(k).Who
    errors = errors & " " & Err.Number : Err.Clear
    list(k).Tag = "t" & k
    errors = errors & " " & Err.Number : Err.Clear
    tag = list(k).Tag
    errors = errors & " " & Err.Number : Err.Clear
    WScript.Echo "one_site_many_classes " & k & ": " & line & " " & tag & " errors" & errors
Next
On Error GoTo 0

Class Account
    Public Balance, History
    Private mOwner, mLink, pin
    Private Sub Class_Initialize() : Balance = 0 : pin = 1234 : End Sub
    Public Property Get Owner : Owner = mOwner : End Property
    Public Property Let Owner(v) : mOwner = v : End Property
    Public Property Get Link : Set Link = mLink : End Property
    Public Property Set Link(v) : Set mLink = v : End Property
    Public Property Get ReadOnly : ReadOnly = "ro" : End Property
    Public Function Total() : Total = Balance : End Function
    Public Sub Touch() : History = History & "touched;" : End Sub
    Public Sub Deposit(ByRef amount, ByVal note)
        Balance = Balance + amount
        amount = 0
        note = "changed"
    End Sub
    Public Function PinOf(other) : PinOf = other.pin : End Function
    Public Function OwnPin() : OwnPin = Me.pin & "/" & pin : End Function
End Class

Dim acct, other, amount, note, r
Set acct = New Account : Set other = New Account
acct.Owner = "ann"
Set acct.Link = other
acct.Link.Owner = "bob"
WScript.Echo "properties: " & acct.Owner & " " & other.Owner & " " & (acct.Link Is other) & " " & acct.ReadOnly
amount = 5 : note = "note"
acct.Deposit amount, note
WScript.Echo "member_byref: " & acct.Balance & " " & amount & " " & note
amount = 7
Call acct.Deposit(amount, note)
amount = 4
acct.Deposit (amount), note
WScript.Echo "member_call_forms: " & acct.Balance & " " & amount
amount = 3
With acct
    .Deposit amount, note
    WScript.Echo "with_member_call: " & .Total() & " " & .Total & " " & amount
End With
acct.Touch
r = acct.Touch
WScript.Echo "methods_as_values: " & acct.Total & " " & acct.History & " [" & r & "] " & TypeName(r)
WScript.Echo "private_through_me: " & acct.OwnPin()

On Error Resume Next
r = "keep"
r = acct.pin
WScript.Echo "private_field_outside: " & r & " " & Err.Number
Err.Clear
r = acct.PinOf(other)
WScript.Echo "private_field_of_other_instance: " & r & " " & Err.Number
Err.Clear
acct.ReadOnly = 1
WScript.Echo "let_without_property_let_fails: " & (Err.Number <> 0) & " " & acct.ReadOnly
Err.Clear
acct.Link = other
WScript.Echo "let_on_set_only_property_fails: " & (Err.Number <> 0) & " " & (acct.Link Is other)
Err.Clear
Set acct.Owner = other
WScript.Echo "set_on_let_only_property_fails: " & (Err.Number <> 0) & " " & acct.Owner
Err.Clear
acct.Missing = 1
WScript.Echo "missing_member_let: " & Err.Number
Err.Clear
acct.Deposit 1
WScript.Echo "member_argument_count: " & Err.Number & " " & acct.Balance
Err.Clear
amount = 100
acct.Deposit amount, 1 / 0
WScript.Echo "member_failing_argument: " & Err.Number & " " & acct.Balance & " " & amount
Err.Clear
Dim nothingYet
Set nothingYet = Nothing
nothingYet.Touch
WScript.Echo "call_on_nothing: " & Err.Number
Err.Clear
On Error GoTo 0

' The variable holding the object is cleared while one of its members runs.
Dim holder
Class Tracer
    Public Name, Slot
    Private Sub Class_Terminate() : WScript.Echo "  terminate " & Name : End Sub
    Public Function Drop() : Set holder = Nothing : Drop = "dropped " & Name : End Function
    Public Property Get DropProp : Set holder = Nothing : DropProp = "dropped property " & Name : End Property
    Public Property Let Renamed(v) : Set holder = Nothing : Name = Name & v : End Property
    Public Function Echo(v) : Echo = Name & " got " & v : End Function
End Class
Function Make(n) : Set Make = New Tracer : Make.Name = n : End Function
Function ClearHolder() : Set holder = Nothing : ClearHolder = "arg" : End Function
Set holder = Make("method") : WScript.Echo holder.Drop()
Set holder = Make("method without parentheses") : WScript.Echo holder.Drop
Set holder = Make("property") : WScript.Echo holder.DropProp
Set holder = Make("property let") : holder.Renamed = "+renamed"
Set holder = Make("argument") : WScript.Echo holder.Echo(ClearHolder())
Set holder = Make("with")
With holder
    WScript.Echo "" & .Drop() & " " & TypeName(holder) & " " & .Name
End With
' Replacing a field's object whose terminator releases the field's owner.
Class Releaser
    Private Sub Class_Terminate() : WScript.Echo "  terminate releaser" : Set holder = Nothing : End Sub
End Class
Set holder = Make("owner")
Set holder.Slot = New Releaser
holder.Slot = 5
WScript.Echo "after_field_store: " & TypeName(holder)
