#pragma once

// A decompiler run in a scratch folder, answered by scripted dialogs.

#include "decompiler/decompiler.h"
#include "platform/scripteddialogs.h"
#include "platform/testing/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

class DecompilerRun : public testing::Test {
protected:
    std::string path(const std::string &name) const { return (m_root / name).string(); }

    static void put(const std::string &file, const std::string &bytes) { testsupport::writeFile(file, bytes); }
    static bool exists(const std::string &file) { return std::filesystem::exists(file); }
    static std::string contents(const std::string &file) { return testsupport::readFile(file); }

    // Answers Yes and the program's path, then `replies` to the boxes that
    // follow, and runs the decompiler.
    int decompile(const std::string &program, const std::vector<platform::Button> &replies = {})
    {
        m_dialogs = platform::ScriptedDialogs();
        m_dialogs.queueButton(platform::Button::Yes);
        m_dialogs.queueAnswer(program);
        for (const platform::Button reply : replies)
            m_dialogs.queueButton(reply);
        decompiler::Environment environment{"/opt/qor/bin", m_dialogs, m_out};
        return decompiler::run({}, environment);
    }

    size_t entries() const { return m_scratch.entries(); }

    testsupport::ScratchFolder m_scratch{"qor-decompiler"};
    const std::filesystem::path m_root = m_scratch.root();
    platform::ScriptedDialogs m_dialogs;
    std::ostringstream m_out;
};
