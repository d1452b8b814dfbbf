// Compile with the compiler, decompile with the decompiler: the source comes
// back byte for byte, less its outer spaces and with one CR LF more.

#include "decompilerfixture.h"

#include "compiler/compiler.h"
#include "container/container.h"
#include "platform/testing/elfimage.h"

using testsupport::allByteValues;

TEST_F(DecompilerRun, CompileThenDecompileGivesTheSourceBack)
{
    std::filesystem::create_directories(path("bin"));
    const std::string stub = testsupport::elfImage();
    put(path("bin/link.lkx"), stub);
    const struct {
        std::string source;
        std::string back; // the compiled text, without the added CR LF
    } cases[] = {
        {allByteValues(), allByteValues()},
        {"Sub MAIN\r\n\tQOR.show\r\nEnd Sub\r\n", "Sub MAIN\r\n\tQOR.show\r\nEnd Sub\r\n"},
        {"  Sub MAIN  ", "Sub MAIN"},
        {"", ""},
        {std::string("\0\0", 2), std::string("\0\0", 2)},
    };
    for (const auto &c : cases) {
        put(path("demo.qor"), c.source);
        platform::ScriptedDialogs unused;
        std::ostringstream out, errors;
        compiler::Environment compiling{path("bin"), unused, out, errors};
        ASSERT_EQ(compiler::run({path("demo.qor")}, compiling), compiler::kSuccess) << errors.str();
        const std::string program = contents(path("demo.EXE"));
        EXPECT_EQ(program.size(), stub.size() + 50 + 8 * c.back.size());

        std::filesystem::remove(path("demo.QOR"));
        std::filesystem::remove(path("demo_BIN.TXT"));
        ASSERT_EQ(decompile(path("demo.EXE")), decompiler::kSuccess);
        EXPECT_EQ(contents(path("demo.QOR")), c.back + "\r\n");
        EXPECT_EQ(contents(path("demo_BIN.TXT")), container::toBinaryDigits(c.back) + "\r\n");

        // Compiling the extracted source again adds the encoded CR LF.
        ASSERT_EQ(compiler::run({path("demo.QOR")}, compiling), compiler::kSuccess) << errors.str();
        EXPECT_EQ(contents(path("demo.EXE")), program + "0000110100001010");
    }
}
