/*
 * Wraps a started copy of the program for a test and hands out the objects a test drives. The
 * constructor first sets up the program (how an ending is handled, the merge time limit, the
 * languages it reads), then calls start(), waits if start-up is still busy, and only then looks
 * the controls up by object name. Option-window controls are searched in the options window, tray
 * actions in the tray menu. A lookup that finds nothing leaves its member null, so a test sees the
 * gap when it uses that member. The forwarding methods near the end act on the options window, so
 * a test can treat this object as that window.
 */
#pragma once

// The program started in a test: the application object and the controls of its
// windows, found by their object names as a user's tools would find them. The members
// carry the controls' object names, so that a test reads like what it drives.

#include "BannerWindow.h"
#include "Controls.h"
#include "LanguageSwitch.h"
#include "MemoEditor.h"
#include "MottoBar.h"
#include "OptionsWindow.h"
#include "QuoteRotation.h"
#include "TrayMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTimer>
#include <memory>

class ProgramUnderTest
{
public:
    // Starts the program beside programFilePath; endings are counted instead of ending
    // the test. When the merge tool runs, waits (at most mergeWaitMs) until start-up has
    // read the data folder.
    explicit ProgramUnderTest(const QString& programFilePath,
                              int* endings = nullptr,
                              int mergeWaitMs = 10000,
                              int mergeTimeLimitMs = RunAndWait::DefaultTimeLimitMs)
        : ProgramUnderTest(std::make_unique<MottoBar>(programFilePath), endings, mergeWaitMs, mergeTimeLimitMs)
    { }

    // Takes ownership of program. The steps before app->start() must all come before it, because
    // start-up already reads what they set.
    ProgramUnderTest(std::unique_ptr<MottoBar> program, int* endings, int mergeWaitMs, int mergeTimeLimitMs)
        : app(std::move(program))
    {
        // Replaces the program's own way of ending. When endings is null the call does nothing, so
        // the program keeps running and nothing records that it asked to end.
        app->endApplication = [endings] {
            if (endings) {
                ++*endings;
            }
        };
        // Set before start(), so a merge run during start-up already has this limit.
        app->setMergeTimeLimit(mergeTimeLimitMs);
        // The program's own language, whatever the machine's: the tests read its texts.
        app->languageSwitch()->userLanguages = [] {
            return QStringList {QStringLiteral("zh-CN")};
        };
        app->start();
        // start() may return before start-up is done. The spy then waits up to mergeWaitMs, for
        // example the default 10000 ms. A mergeWaitMs of 0 or less skips the wait. A timeout is
        // not reported: the lookups below run anyway.
        if (!app->isStarted() && mergeWaitMs > 0) {
            // The spy exists only from this line on. A started signal sent during start() itself
            // is not caught here, but that case already shows as isStarted() being true above.
            QSignalSpy started(app.get(), &MottoBar::started);
            started.wait(mergeWaitMs);
        }
        // window must be assigned before any find() call, because find() searches window's
        // children.
        window = app->optionsWindow();
        Form1 = app->bannerWindow();
        TrayIcon1 = app->trayIcon();
        Timer1 = app->rotationTimer();
        // Each lookup searches all of window's descendants, not only its direct children, for a
        // widget with this name and of the member's type.
        find(Memo1, "Memo1");
        find(ComboBox1, "ComboBox1");
        find(Label1, "Label1");
        find(Label4, "Label4");
        find(Label5, "Label5");
        find(SpinEdit1, "SpinEdit1");
        find(CheckBox1, "CheckBox1");
        find(chk_BackTransparent, "chk_BackTransparent");
        find(chk_Rnd, "chk_Rnd");
        find(btn_OK, "btn_OK");
        find(btn_Cancel, "btn_Cancel");
        find(btn_New, "btn_New");
        find(btn_Del, "btn_Del");
        find(btn_Save, "btn_Save");
        find(btn_CMD, "btn_CMD");
        find(btn_Merge, "btn_Merge");
        find(GroupBox1, "GroupBox1");
        find(GroupBox2, "GroupBox2");
        find(PopupMenu2, "PopupMenu2");
        find(N3, "N3");
        find(B1, "B1");
        find(S1, "S1");
        find(N4, "N4");
        find(L1, "L1");
        find(mni_InsertNum, "mni_InsertNum");
        find(mni_String, "mni_String");
        // The tray actions are looked up under the tray menu rather than the options window,
        // because that menu is where they are found.
        QMenu* trayMenu = app->trayMenu();
        mni_HideInFullScreen = trayMenu->findChild<QAction*>(QStringLiteral("mni_HideInFullScreen"));
        mni_TopMost = trayMenu->findChild<QAction*>(QStringLiteral("mni_TopMost"));
        mni_Locked = trayMenu->findChild<QAction*>(QStringLiteral("mni_Locked"));
        mni_HideWhenBusy = trayMenu->findChild<QAction*>(QStringLiteral("mni_HideWhenBusy"));
        mni_HideFromCapture = trayMenu->findChild<QAction*>(QStringLiteral("mni_HideFromCapture"));
        mni_Autostart = trayMenu->findChild<QAction*>(QStringLiteral("mni_Autostart"));
        rnd1 = trayMenu->findChild<QAction*>(QStringLiteral("rnd1"));
        mni_CheckUpdate = trayMenu->findChild<QAction*>(QStringLiteral("mni_CheckUpdate"));
        mni_Import = trayMenu->findChild<QAction*>(QStringLiteral("mni_Import"));
        mni_Options = trayMenu->findChild<QAction*>(QStringLiteral("mni_Options"));
        mni_Close = trayMenu->findChild<QAction*>(QStringLiteral("mni_Close"));
        mni_NextLine = trayMenu->findChild<QAction*>(QStringLiteral("mni_NextLine"));
        mni_PreviousLine = trayMenu->findChild<QAction*>(QStringLiteral("mni_PreviousLine"));
        mni_Pause = trayMenu->findChild<QAction*>(QStringLiteral("mni_Pause"));
        mni_Pause15 = trayMenu->findChild<QAction*>(QStringLiteral("mni_Pause15"));
        mni_Pause60 = trayMenu->findChild<QAction*>(QStringLiteral("mni_Pause60"));
        mni_PauseUntilResumed = trayMenu->findChild<QAction*>(QStringLiteral("mni_PauseUntilResumed"));
        mni_Resume = trayMenu->findChild<QAction*>(QStringLiteral("mni_Resume"));
        mni_Shortcuts = trayMenu->findChild<QAction*>(QStringLiteral("mni_Shortcuts"));
    }

    // Owns the program. Every pointer below was handed out by objects reached through it.
    std::unique_ptr<MottoBar> app;
    OptionsWindow* window = nullptr;
    BannerWindow* Form1 = nullptr;
    QSystemTrayIcon* TrayIcon1 = nullptr;
    QTimer* Timer1 = nullptr;
    MemoEditor* Memo1 = nullptr;
    DropDownComboBox* ComboBox1 = nullptr;
    ClickLabel* Label1 = nullptr;
    ClickLabel* Label4 = nullptr;
    ClickLabel* Label5 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* chk_BackTransparent = nullptr;
    QCheckBox* chk_Rnd = nullptr;
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_Cancel = nullptr;
    ToolButton* btn_New = nullptr;
    ToolButton* btn_Del = nullptr;
    ToolButton* btn_Save = nullptr;
    ToolButton* btn_CMD = nullptr;
    ToolButton* btn_Merge = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QMenu* N3 = nullptr;
    QAction* B1 = nullptr;
    QAction* S1 = nullptr;
    QAction* N4 = nullptr;
    QAction* L1 = nullptr;
    QAction* mni_InsertNum = nullptr;
    QAction* mni_String = nullptr;
    QAction* mni_HideInFullScreen = nullptr;
    QAction* mni_TopMost = nullptr;
    QAction* mni_Locked = nullptr;
    QAction* mni_HideWhenBusy = nullptr;
    QAction* mni_HideFromCapture = nullptr;
    QAction* mni_Autostart = nullptr;
    QAction* rnd1 = nullptr;
    QAction* mni_CheckUpdate = nullptr;
    QAction* mni_Import = nullptr;
    QAction* mni_Options = nullptr;
    QAction* mni_Close = nullptr;
    QAction* mni_NextLine = nullptr;
    QAction* mni_PreviousLine = nullptr;
    QAction* mni_Pause = nullptr;
    QAction* mni_Pause15 = nullptr;
    QAction* mni_Pause60 = nullptr;
    QAction* mni_PauseUntilResumed = nullptr;
    QAction* mni_Resume = nullptr;
    QAction* mni_Shortcuts = nullptr;

    // Forwarded to app, so a test reaches the rotation and the paths without going through the
    // program object.
    QuoteRotation& rotation() { return app->rotation(); }
    const ProgramPaths& paths() const { return app->paths(); }

    // The options window, as the window manager and the user see it.
    bool isVisible() const { return window->isVisible(); }
    void show() { window->show(); }
    void hide() { window->hide(); }
    // Returns QWidget::close()'s result: false when the close event was refused and the window
    // stays open.
    bool close() { return window->close(); }
    QPoint pos() const { return window->pos(); }
    void move(const QPoint& to) { window->move(to); }
    void move(int x, int y) { window->move(x, y); }
    // frameGeometry() includes the window manager's frame, while geometry() and rect() cover only
    // the client area.
    QRect frameGeometry() const { return window->frameGeometry(); }
    QRect geometry() const { return window->geometry(); }
    void setGeometry(const QRect& rect) { window->setGeometry(rect); }
    QSize size() const { return window->size(); }
    void resize(const QSize& to) { window->resize(to); }
    void resize(int w, int h) { window->resize(w, h); }
    QRect rect() const { return window->rect(); }
    void activateWindow() { window->activateWindow(); }
    QWidget* focusWidget() const { return window->focusWidget(); }
    Qt::WindowFlags windowFlags() const { return window->windowFlags(); }
    QScreen* screen() const { return window->screen(); }
    QPoint mapToGlobal(const QPoint& point) const { return window->mapToGlobal(point); }

private:
    // Widget must match the control's actual type or a base of it. An object of the right name but
    // of another type leaves member null, the same as a missing name.
    template<typename Widget> void find(Widget*& member, const char* name)
    {
        member = window->findChild<Widget*>(QLatin1String(name));
    }
};
