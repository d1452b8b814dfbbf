#pragma once

// The editor window under test: scripted boxes, a scratch folder standing in
// for the editor's own folder, and an end of the program that is only counted.

#include "editor/editorwindow.h"
#include "host/opener.h"
#include "platform/scripteddialogs.h"
#include "platform/testing/scratchfolder.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <vector>

namespace editortest {

// Records what the desktop was asked to open instead of opening it.
class RecordingOpener final : public host::Opener
{
public:
    void open(const host::OpenAction &action) override
    {
        if (action.way != host::OpenWay::Nothing)
            opened.push_back(action.target);
    }
    std::vector<QString> opened;
};

class EditorFixture : public ::testing::Test
{
protected:
    EditorFixture() : folder("qor-editor") {}

    void SetUp() override
    {
        editor::EditorEnvironment environment;
        environment.dialogs = realBoxes ? realBoxes : static_cast<platform::Dialogs *>(&dialogs);
        environment.ownFolder = QString::fromStdString(folder.path());
        environment.endProgram = [this] { ++ends; };
        environment.scriptTimeoutMs = scriptTimeoutMs;
        environment.opener = &opener;
        window = std::make_unique<editor::EditorWindow>(environment);
    }

    void start(const QString &path = QString())
    {
        window->start(path);
        window->show();
    }

    // The boxes shown so far, one line each, for readable failures.
    std::vector<std::string> shownBoxes() const
    {
        std::vector<std::string> lines;
        for (const platform::ShownBox &box : dialogs.shown())
            lines.push_back(platform::describe(box));
        return lines;
    }

    static std::string errorBox(const std::string &description)
    {
        return platform::describe(platform::messageShown("ERROR: " + description, "ERROR:", platform::Buttons::Ok,
                                                         platform::Icon::Critical));
    }

    // The skeleton of New as the code editor shows it: the control writes the
    // words it knows in their own case.
    static QString shownSkeleton()
    {
        return QStringLiteral("Sub MAIN\r\nQOR.visible = True\r\nQOR.show\r\n\r\nEnd Sub");
    }

    std::string path(const std::string &name) const { return folder.path(name); }
    QString qpath(const std::string &name) const { return QString::fromStdString(folder.path(name)); }

    int scriptTimeoutMs = 10000;
    testsupport::ScratchFolder folder;
    platform::ScriptedDialogs dialogs;
    // Set before SetUp to show real boxes instead of the scripted ones.
    platform::Dialogs *realBoxes = nullptr;
    int ends = 0;
    RecordingOpener opener;
    std::unique_ptr<editor::EditorWindow> window;
};

} // namespace editortest
