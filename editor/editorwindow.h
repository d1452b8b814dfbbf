#pragma once

// MAIN, the source editor's window: the banner XT and the help list LX in the
// left column, the code editor Code beside them, a script engine SC of its own
// and the menu bar with the file commands, Run and the drag toggle.
//
// The window asks its user only through a Dialogs object and ends the program
// only through its environment, so tests drive every command with scripted
// answers and watch the program "end" without losing their process.

#include "sourcefile.h"

#include "script/object.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QListWidget;
class QPlainTextEdit;

namespace highlight {
class CodeHighlight;
}
namespace host {
class Host;
class Opener;
}
namespace platform {
class Dialogs;
}
namespace vbs {
class Engine;
}

namespace editor {

class EditorObject;
class PrintSurface;

struct EditorEnvironment {
    platform::Dialogs *dialogs = nullptr;
    // The folder Open and Save propose, without a trailing "/": the editor's own.
    QString ownFolder;
    // Ends the program at once, every window with it (Exit, closing the window).
    std::function<void()> endProgram;
    // How long a statement may run before the editor offers to stop it.
    int scriptTimeoutMs = 10000;
    // Carries out OPENX and OPENX2, the host's and the editor window's own;
    // null: the desktop's "open".
    host::Opener *opener = nullptr;
};

// The editor's own environment: its dialogs, its folder, and an end that
// hides every window and leaves the event loop.
EditorEnvironment defaultEnvironment(platform::Dialogs &dialogs);

class EditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit EditorWindow(EditorEnvironment environment, QWidget *parent = nullptr);
    ~EditorWindow() override;

    // Start-up: the New skeleton, then the source the command line names (an
    // empty path names none).
    void start(const QString &commandLinePath);

    // The commands of the menu bar.
    void newSource();
    void openSource();
    void saveSource();
    void exitProgram();
    void run();
    void toggleDrag();
    // The keys beyond the menus: Ctrl+F asks for a text and selects its next
    // occurrence, F3 selects the one after (from the top again past the end),
    // Ctrl+G asks for a line and puts the caret there.
    void findText();
    void findNext();
    void goToLine();

    // The path Save proposes next ("" until the command line, a successful Open
    // or Save sets it).
    QString currentFilePath() const { return m_currentFilePath; }
    // The line breaks Save writes: those of the loaded file.
    const FileLineBreaks &lineBreaks() const { return m_lineBreaks; }

    highlight::CodeHighlight *code() const { return m_code; }
    QPlainTextEdit *banner() const { return m_banner; }
    QListWidget *helpList() const { return m_helpList; }
    vbs::Engine &engine() const { return *m_engine; }
    // The host window SCRIPT that a run registers as QOR, and its engine.
    host::Host &host() const { return *m_host; }
    QAction *dragCheck() const { return m_dragCheck; }
    platform::Dialogs &dialogs() const { return *m_env.dialogs; }
    const QString &ownFolder() const { return m_env.ownFolder; }
    PrintSurface *printSurface() const { return m_surface; }
    void openWithDesktop(const QString &name) const;
    // The window as scripts see it (its own XEND, GetCode, OPENX...).
    vbs::Object *scriptObject() const;

    // The skeleton New puts into the editor.
    static const QString &newSkeleton();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void buildKeys();
    void showCatalogueHint(int row);
    // False (after the error box) when the file could not be read.
    bool loadIntoEditor(const QString &path);
    void showError(const QString &description);
    void installRunawayWatch();
    void showCodeLine(int line);

    EditorEnvironment m_env;
    PrintSurface *m_surface = nullptr;
    QPlainTextEdit *m_banner = nullptr;
    QListWidget *m_helpList = nullptr;
    highlight::CodeHighlight *m_code = nullptr;
    QAction *m_dragCheck = nullptr;
    // Declared before the engine, which may hold references to them, so that
    // the engine goes first.
    std::unique_ptr<host::Host> m_host;
    vbs::Ref<EditorObject> m_scriptObject;
    std::unique_ptr<vbs::Engine> m_engine;
    QString m_currentFilePath;
    FileLineBreaks m_lineBreaks;
    QString m_findText; // what Ctrl+F asked for last, for F3
    bool m_centred = false;
    bool m_stoppedByUser = false; // the running script was stopped from the runaway box
};

} // namespace editor
