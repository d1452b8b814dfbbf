#pragma once

// A compiler run in a scratch folder: "bin" holds a stub, "work" the sources.

#include "compiler/compiler.h"
#include "platform/scripteddialogs.h"
#include "platform/testing/elfimage.h"
#include "platform/testing/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/stat.h>

class CompilerRun : public testing::Test {
protected:
    // A stub with spaces at both ends, which the compiler must not copy.
    inline static const std::string kStubImage = testsupport::elfImage();
    inline static const std::string kStubFile = "  " + kStubImage + "  ";

    void SetUp() override
    {
        std::filesystem::create_directories(m_root / "bin");
        std::filesystem::create_directories(m_root / "work");
        put(bin() + "/link.lkx", kStubFile);
    }

    std::string bin() const { return (m_root / "bin").string(); }
    std::string work(const std::string &name) const { return (m_root / "work" / name).string(); }

    static void put(const std::string &path, const std::string &bytes) { testsupport::writeFile(path, bytes); }
    static bool exists(const std::string &path) { return std::filesystem::exists(path); }
    static std::string contents(const std::string &path) { return testsupport::readFile(path); }
    static bool executable(const std::string &path)
    {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0111) == 0111;
    }

    int compile(const std::vector<std::string> &arguments)
    {
        compiler::Environment environment{bin(), m_dialogs, m_out, m_errors};
        return compiler::run(arguments, environment);
    }

    testsupport::ScratchFolder m_scratch{"qor-compiler"};
    const std::filesystem::path m_root = m_scratch.root();
    platform::ScriptedDialogs m_dialogs;
    std::ostringstream m_out;
    std::ostringstream m_errors;
};
