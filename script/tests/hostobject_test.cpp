// A small host written against hostobject.h alone, as the host window's
// controls are: a panel with an indexed element member, a 16-bit property, a
// method with optional arguments and one that takes an object, and elements
// whose handles outlive them.

#include "script/hostobject.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using vbs::Call;
using vbs::CallKind;
using vbs::Interpreter;
using vbs::Variant;

// What the host owns: a widget stand-in.
struct Widget {
    std::u16string caption;
};

// The script's handle on one widget.
class Element : public vbs::HostHandle {
public:
    explicit Element(Widget *widget) : m_widget(widget) {}
    std::u16string typeName() const override { return u"Element"; }

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"caption"};
        return names;
    }
    bool invokeAttached(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        Call call(vm, kind, args, result);
        if (id != vbs::DefaultMember && id != 1)
            return call.raise(vbs::err::NoSuchMember);
        if (call.isWrite())
            return vbs::argText(vm, call.assigned(), m_widget->caption);
        return call.returnText(m_widget->caption);
    }

private:
    Widget *m_widget;
};

class Panel : public vbs::SimpleObject {
public:
    std::u16string typeName() const override { return u"Panel"; }

    // Loads an element: the host owns the widget and keeps the handle it gives out.
    void load(int index)
    {
        widgets[index] = std::make_unique<Widget>();
        handles[index] = vbs::Ref<Element>(new Element(widgets[index].get()));
    }
    void unload(int index)
    {
        handles[index]->detach();
        handles.erase(index);
        widgets.erase(index);
    }

    std::map<int, std::unique_ptr<Widget>> widgets;
    std::map<int, vbs::Ref<Element>> handles;
    int16_t number = 0;
    std::vector<std::u16string> moves;
    vbs::Object *taken = nullptr;

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"item", u"number", u"move", u"take"};
        return names;
    }
    bool invoke(Interpreter &vm, int id, CallKind kind, std::span<Variant> args, Variant &result) override
    {
        Call call(vm, kind, args, result);
        switch (id) {
        case 1: { // Item(index): an element; Item(index) = text sets its caption
            int16_t index;
            if (!call.expectCount(1, 1) || !call.int16(0, index))
                return false;
            auto it = handles.find(index);
            if (it == handles.end())
                return call.raise(vbs::err::Subscript);
            if (call.isWrite()) {
                Variant ignored;
                std::array<Variant, 1> value{call.assigned()};
                return it->second->invoke(vm, vbs::DefaultMember, kind, value, ignored);
            }
            return call.returnObject(it->second.get());
        }
        case 2: // Number: a 16-bit property
            if (call.isWrite())
                return vbs::argInt16(vm, call.assigned(), number);
            return call.returnInteger(number);
        case 3: { // Move left, [top], [width]
            int16_t left, top, width;
            if (!call.expectCount(1, 3) || !call.int16(0, left) || !call.int16(1, top, -1) || !call.int16(2, width, -1))
                return false;
            moves.push_back(vbs::toU16(std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(width)));
            return true;
        }
        case 4: // Take object
            return call.object(0, taken);
        }
        return call.raise(vbs::err::NoSuchMember);
    }
};

class HostObject : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel = vbs::Ref<Panel>(new Panel);
        panel->load(0);
        panel->load(3);
        engine.addObject(u"QOR", panel.get());
    }
    // The error number a statement raises (0 when it runs).
    int failure(const char16_t *statement)
    {
        return engine.executeStatement(statement) ? 0 : engine.error().number;
    }
    vbs::Engine engine;
    vbs::Ref<Panel> panel;
};

TEST_F(HostObject, AMemberCalledWithArgumentsIsAnIndexedRead)
{
    ASSERT_TRUE(run(engine, "QOR.Item(3).Caption = \"three\"\n"
                            "QOR.item(0) = \"zero\"\n"
                            "Set e = QOR.ITEM(3)\n"
                            "s = QOR.Item(3).Caption & \"/\" & QOR.Item(0) & \"/\" & e & \"/\" & TypeName(e)\n"
                            "same = QOR.Item(3) Is e\n"));
    EXPECT_EQ(evalText(engine, "s"), "three/zero/three/Element");
    EXPECT_EQ(evalText(engine, "same"), "True");
    EXPECT_EQ(failure(u"x = QOR.Item(7).Caption"), 9);
    EXPECT_EQ(failure(u"x = QOR.Item(1, 2)"), 450);
    EXPECT_EQ(failure(u"QOR.Nothing"), 438);
}

TEST_F(HostObject, ArgumentsConvertByVBScriptRules)
{
    const struct {
        const char16_t *statement;
        int error;
        int16_t number; // Number after the statement, when it ran
    } cases[] = {
        {u"QOR.Number = 12", 0, 12},
        {u"QOR.Number = \"7\"", 0, 7},
        {u"QOR.Number = 2.5", 0, 2}, // half to even, as CInt
        {u"QOR.Number = -32768", 0, -32768},
        {u"QOR.Number = True", 0, -1},
        {u"QOR.Number = QOR.Item(0)", 13, 0}, // its caption is empty text: not a number
        {u"QOR.Number = \"abc\"", 13, 0},
        {u"QOR.Number = 32768", 6, 0},
        {u"QOR.Number = -40000.5", 6, 0},
        {u"QOR.Number = Null", 94, 0},
    };
    for (const auto &c : cases) {
        panel->number = 0;
        EXPECT_EQ(failure(c.statement), c.error) << vbs::toUtf8(c.statement);
        EXPECT_EQ(panel->number, c.number) << vbs::toUtf8(c.statement);
    }
    EXPECT_EQ(failure(u"QOR.Take QOR.Item(3)"), 0);
    EXPECT_EQ(panel->taken, panel->handles[3].get());
    EXPECT_EQ(failure(u"QOR.Take 5"), 13);
    EXPECT_EQ(failure(u"QOR.Take \"QOR\""), 13);
    EXPECT_EQ(failure(u"QOR.Take Nothing"), 424);
}

TEST_F(HostObject, OptionalArguments)
{
    EXPECT_EQ(failure(u"QOR.Move 1"), 0);
    EXPECT_EQ(failure(u"QOR.Move 1, , 3"), 0);
    EXPECT_EQ(failure(u"QOR.Move 1, 2, 3"), 0);
    EXPECT_EQ(failure(u"QOR.Move , 2"), 449);
    EXPECT_EQ(failure(u"QOR.Move"), 450);
    EXPECT_EQ(failure(u"QOR.Move 1, 2, 3, 4"), 450);
    EXPECT_EQ(panel->moves, (std::vector<std::u16string>{u"1 -1 -1", u"1 -1 3", u"1 2 3"}));
}

TEST_F(HostObject, AHandleOutlivesItsWidgetSafely)
{
    ASSERT_TRUE(run(engine, "Set kept = QOR.Item(3)\nkept.Caption = \"before\"\n"));
    panel->unload(3);
    EXPECT_EQ(failure(u"x = kept.Caption"), 364);
    EXPECT_EQ(engine.error().description, u"Object was unloaded");
    EXPECT_EQ(failure(u"kept.Caption = \"after\""), 364);
    EXPECT_EQ(failure(u"For Each v In kept : Next"), 364);
    EXPECT_EQ(evalText(engine, "TypeName(kept)"), "Element");
    EXPECT_EQ(failure(u"x = QOR.Item(3)"), 9);
    // The script lets go of the last reference: the handle goes with it.
    EXPECT_EQ(failure(u"Set kept = Nothing"), 0);
}

} // namespace
