// Fuzz target: text that a running script hands to Eval, Execute and
// ExecuteGlobal, and that a host hands to evaluate and executeStatement. The
// text meets a program with globals, a class and a procedure with locals and a
// by-reference parameter, so that names in it have something to bind to, in
// the global scope and inside the procedure.

#include "fuzzinput.h"
#include "script/hostobject.h"

namespace {

// `Fuzz.Text`: the fuzzer's text, for the script to pass on.
class FuzzText : public vbs::SimpleObject {
public:
    explicit FuzzText(std::u16string text) : m_text(std::move(text)) {}
    std::u16string typeName() const override { return u"FuzzText"; }
    bool invoke(vbs::Interpreter &vm, int id, vbs::CallKind kind, std::span<vbs::Variant> args,
                vbs::Variant &result) override
    {
        const vbs::Call call(vm, kind, args, result);
        if (id != 1 || !call.isRead())
            return call.raise(438);
        return call.returnText(m_text);
    }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"text"};
        return names;
    }

private:
    std::u16string m_text;
};

constexpr std::u16string_view kProgram = uR"(Dim count, words(3), box
count = 2
words(1) = "one"
Class Box
    Public Value
    Private Sub Class_Initialize
        Value = 1
    End Sub
    Public Function Twice(x)
        Twice = x * 2
    End Function
    Public Property Get Item(i)
        Item = words(i)
    End Property
End Class
Set box = New Box
Function Inner(a, ByRef b)
    Dim local, list(2)
    local = a & "!"
    On Error Resume Next
    Execute Fuzz.Text
    Inner = Eval(Fuzz.Text)
    ExecuteGlobal Fuzz.Text
End Function
)";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::u16string text = fuzz::sourceText(data, size);
    vbs::Engine engine;
    fuzz::limitRunningTime(engine);
    vbs::Ref<FuzzText> fuzzText(new FuzzText(text));
    engine.addObject(u"Fuzz", fuzzText.get());
    if (!engine.addCode(kProgram))
        fuzz::fail("the fixed program does not compile");
    vbs::Variant value;
    engine.evaluate(text, value);
    engine.executeStatement(text);
    engine.executeStatement(u"Inner 1, count");
    return 0;
}
