// qor_bench: runs the benchmarks that need more of a host than QOR_CS offers.
//
//   qor_bench FILE.vbs [STATEMENT COUNT]
//
// The script sees `Form`, a native object with a Caption property kept as text,
// the way a window of the QOR host keeps its caption: `Form.Caption = i` goes
// through the member cache, the host's invoke() and the text conversion of a
// real host object. After the file's code has run, STATEMENT runs COUNT times
// through Engine::executeStatement, as a host fires a bound event, and the
// Form's caption is printed: the benchmark's checksum line.

#include "script/engine.h"
#include "script/hostobject.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

class Form : public vbs::HostHandle {
public:
    std::u16string typeName() const override { return u"Form"; }
    std::u16string caption;

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names = {u"caption"};
        return names;
    }
    bool invokeAttached(vbs::Interpreter &vm, int id, vbs::CallKind kind, std::span<vbs::Variant> args,
                        vbs::Variant &result) override
    {
        vbs::Call call(vm, kind, args, result);
        if (id != 1 && id != vbs::DefaultMember)
            return call.raise(438);
        if (call.isWrite())
            return vbs::argText(vm, call.assigned(), caption);
        return call.returnText(caption);
    }
};

bool report(const vbs::Engine &engine)
{
    const vbs::EngineError &e = engine.error();
    std::fprintf(stderr, "qor_bench: error %d at line %d: %s\n", e.number, e.line,
                 vbs::toUtf8(e.description).c_str());
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: qor_bench FILE.vbs [STATEMENT COUNT]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "qor_bench: cannot open %s\n", argv[1]);
        return 2;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();

    vbs::Engine engine;
    engine.setTimeout(0);
    auto *form = new Form;
    vbs::Ref<Form> keep(form);
    engine.addObject(u"Form", form);
    if (!engine.addCode(vbs::toU16(bytes.str())))
        return report(engine) ? 0 : 1;
    if (argc == 4) {
        std::u16string statement = vbs::toU16(argv[2]);
        long count = std::atol(argv[3]);
        for (long i = 0; i < count; ++i) {
            if (!engine.executeStatement(statement))
                return report(engine) ? 0 : 1;
        }
    }
    std::printf("%s\n", vbs::toUtf8(form->caption).c_str());
    engine.reset();
    return 0;
}
