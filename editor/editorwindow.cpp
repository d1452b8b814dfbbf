#include "editorwindow.h"

#include "boxes.h"
#include "editorobject.h"
#include "helpcatalogue.h"
#include "printsurface.h"
#include "scripterror.h"

#include "highlight/codehighlight.h"
#include "host/host.h"
#include "host/opener.h"
#include "platform/fonts.h"
#include "platform/ownpath.h"
#include "platform/programinfo.h"
#include "script/dialoghooks.h"
#include "script/engine.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>

namespace editor {

namespace {

// The window is designed in twips; 15 twips are one logical pixel.
constexpr int pixels(int twips)
{
    return (twips + 7) / 15;
}

// The client area and the left column (XT above LX, LX overlapping XT's foot).
constexpr QSize kClientSize(pixels(8715), pixels(5715));
constexpr QRect kBannerRect(0, 0, pixels(2175), pixels(615));
constexpr QRect kHelpListRect(0, pixels(600), pixels(2180), pixels(5100));
constexpr int kCodeLeft = pixels(2175);

const QString kWindowFontFamily = QStringLiteral("Comic Sans MS");

QPalette colouredPalette(QWidget *widget, QColor background, QColor text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

} // namespace

EditorEnvironment defaultEnvironment(platform::Dialogs &dialogs)
{
    EditorEnvironment environment;
    environment.dialogs = &dialogs;
    environment.ownFolder = QFile::decodeName(QByteArray::fromStdString(platform::ownFolder()));
    environment.endProgram = [] {
        // At once: every window goes, and none of them gets a say.
        for (QWidget *window : QApplication::topLevelWidgets())
            window->hide();
        QCoreApplication::exit(0);
    };
    return environment;
}

const QString &EditorWindow::newSkeleton()
{
    static const QString skeleton = QStringLiteral("Sub MAIN\r\nQOR.visible = true\r\nQOR.show\r\n\r\nEnd Sub");
    return skeleton;
}

EditorWindow::EditorWindow(EditorEnvironment environment, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_env(std::move(environment)),
      m_host(std::make_unique<host::Host>(host::HostVariant::Editor, *m_env.dialogs, m_env.opener)),
      m_scriptObject(new EditorObject(*this)),
      m_engine(std::make_unique<vbs::Engine>())
{
    setObjectName(QStringLiteral("MAIN"));
    setWindowTitle(QStringLiteral("QOR Source Editor 1.5 PRO - ") + QString::fromLatin1(platform::kCredit));
    setWindowIcon(QIcon(QStringLiteral(":/editor/qor_se.png")));
    setFont(platform::designFont(kWindowFontFamily, 11.25, platform::Weight::Bold));
    m_engine->setTimeout(m_env.scriptTimeoutMs);
    vbs::installDialogs(*m_engine, *m_env.dialogs);
    installRunawayWatch();
    // A bound statement that fails in the host window: the host shows its box;
    // the caret shows the line of the editor's code.
    m_host->onScriptError = [this](const vbs::EngineError &error) {
        if (const int line = codeLineOf(error); line > 0)
            showCodeLine(line);
    };

    buildControls();
    buildMenus();
    buildKeys();
    // Fixed single border: the size is the client area plus the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

EditorWindow::~EditorWindow()
{
    // The engine goes before the host (member order): the host must not keep
    // pointing at it.
    if (m_host)
        m_host->setEventEngine(nullptr);
}

void EditorWindow::buildControls()
{
    m_surface = new PrintSurface(this);
    m_surface->setObjectName(QStringLiteral("surface"));
    m_surface->setFixedSize(kClientSize);
    setCentralWidget(m_surface);

    const QFont smallFont = platform::designFont(kWindowFontFamily, 8.25, platform::Weight::Bold);

    m_banner = new QPlainTextEdit(m_surface);
    m_banner->setObjectName(QStringLiteral("XT"));
    m_banner->setGeometry(kBannerRect);
    m_banner->setReadOnly(true);
    m_banner->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_banner->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_banner->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_banner->setPalette(colouredPalette(m_banner, Qt::black, QColor(192, 192, 255)));
    m_banner->setFont(smallFont);
    m_banner->setPlainText(QStringLiteral("QOR Source Ed 1.5 PRO\r\n"));

    m_helpList = new QListWidget(m_surface);
    m_helpList->setObjectName(QStringLiteral("LX"));
    m_helpList->setGeometry(kHelpListRect);
    m_helpList->setPalette(colouredPalette(m_helpList, Qt::black, QColor(192, 255, 255)));
    m_helpList->setFont(smallFont);
    m_helpList->addItems(catalogueEntries());
    connect(m_helpList, &QListWidget::currentRowChanged, this, &EditorWindow::showCatalogueHint);

    m_code = new highlight::CodeHighlight(m_surface);
    m_code->setObjectName(QStringLiteral("Code"));
    m_code->setGeometry(kCodeLeft, 0, kClientSize.width() - kCodeLeft, kClientSize.height());
    m_code->setLanguage(1);
    m_code->setKeywordColor(8421376);
    m_code->setOperatorColor(16744576);
    m_code->setDelimiterColor(32768);
    m_code->setForeColor(0);
    m_code->setFunctionColor(255);
    m_code->setHighlightCode(0);
    m_code->setTextFont(platform::designFont(kWindowFontFamily, 11.25, platform::Weight::Bold));
}

void EditorWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setNativeMenuBar(false);

    QMenu *file = bar->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("FILEZX"));
    const auto addItem = [this](QMenu *menu, const char *name, const QString &caption, QKeySequence shortcut,
                                void (EditorWindow::*command)()) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    const auto addSeparator = [](QMenu *menu, const char *name) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    addItem(file, "NXS", QStringLiteral("New QOR Source"), QKeySequence(Qt::CTRL | Qt::Key_N), &EditorWindow::newSource);
    addSeparator(file, "p1");
    addItem(file, "OXS", QStringLiteral("Open QOR Source"), QKeySequence(Qt::CTRL | Qt::Key_O), &EditorWindow::openSource);
    addSeparator(file, "p2");
    addItem(file, "SXS", QStringLiteral("Save QOR Source"), QKeySequence(Qt::CTRL | Qt::Key_S), &EditorWindow::saveSource);
    addSeparator(file, "p3");
    addItem(file, "QBX", QStringLiteral("Exit"), QKeySequence(Qt::CTRL | Qt::Key_Q), &EditorWindow::exitProgram);

    // A command on the menu bar itself, with no items under it.
    QAction *run = bar->addAction(QStringLiteral("RUN QOR CODE"));
    run->setObjectName(QStringLiteral("RX"));
    connect(run, &QAction::triggered, this, &EditorWindow::run);

    QMenu *drag = bar->addMenu(QStringLiteral("Drag Drop"));
    drag->setObjectName(QStringLiteral("DDX"));
    m_dragCheck = drag->addAction(QStringLiteral("Enabled\\Disabled"));
    m_dragCheck->setObjectName(QStringLiteral("DDXCheck"));
    m_dragCheck->setCheckable(true);
    m_dragCheck->setChecked(true);
    // The toggle reads the mark and sets it itself; Qt's own flip on a click
    // is undone first so that the mark changes exactly once.
    connect(m_dragCheck, &QAction::triggered, this, [this] {
        m_dragCheck->setChecked(!m_dragCheck->isChecked());
        toggleDrag();
    });
}

void EditorWindow::showCatalogueHint(int row)
{
    if (row < 0)
        return;
    m_banner->setPlainText(catalogueHint(row));
}

void EditorWindow::showError(const QString &description)
{
    showErrorBox(*m_env.dialogs, description);
}

vbs::Object *EditorWindow::scriptObject() const
{
    return m_scriptObject.get();
}

void EditorWindow::openWithDesktop(const QString &name) const
{
    m_host->opener().open(host::decideOpen(name));
}

void EditorWindow::exitProgram()
{
    if (m_env.endProgram)
        m_env.endProgram();
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    // Closing the window by any means is Exit.
    event->accept();
    exitProgram();
}

void EditorWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    if (const QScreen *screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace editor
