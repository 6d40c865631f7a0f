// Start-up and shutdown of the options window, and its settings.

#include "OptionsWindow.h"

#include "BannerWindow.h"
#include "DataFileName.h"
#include "Dialogs.h"
#include "FileFunctions.h"
#include "IntParse.h"
#include "MemoEditor.h"
#include "RunAndWait.h"
#include "Settings.h"
#include "WindowPlacement.h"
#include "X11Support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSpinBox>

#include <utility>

// Every step runs: a step that fails is reported and the others go on, so that there is
// always a banner and a tray icon to reach the program by.
//
// The steps that need no control of this window come first, and the banner goes to the
// screen before the controls are built: it shows the preview text of the settings file,
// which nothing after it changes, and appears sooner. The merge tool, when automatic
// merging is on, runs meanwhile (it only writes all.txt, which nothing reads before), and
// is waited for before the file list is built and the current file is read; a tool that
// cannot be started is ignored. The options window is not shown yet, so there is nothing
// to hide or bring back around it.
void OptionsWindow::FormCreate()
{
    createDataFolder();
    SettingsFile = std::make_unique<IniFile>(Paths.IniPath);
    SettingsValues values; // the design's values are the defaults
    LoadSettings(*SettingsFile, values);
    if (values.readPos < 0) {
        values.readPos = 0;
    }
    StartedProgram merge;
    if (values.autoMerge) {
        merge.start(mergeToolPath());
    }
    createBanner(values);

    buildWindow();
    setUpFileCommands();
    setUpStringMenu();
    connectHandlers();
    applySettings(values);
    SpinEdit1Change();
    Rotation.EditCounter();
    syncRotationLabels();
    merge.wait();
    RefreshFileList();
    readCurrentFile();

    Label5->setToolTip(QStringLiteral("打开文件夹 \"%1\"").arg(Paths.DataDir));
    ComboBox1->setToolTip(QDir::toNativeSeparators(Paths.DataDir + QLatin1Char('/') + ComboBox1->currentText()));
    // Hiding the options window must not end the program; only its closing does.
    QApplication::setQuitOnLastWindowClosed(false);
    setUpTray();
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    showTrayIcon();
    // Reported only now, so that a box waiting for an answer never keeps the banner and
    // the tray icon away.
    m_startingUp = false;
    const QStringList errors = std::exchange(m_startupErrors, {});
    for (const QString& error : errors) {
        Dialogs::reportError(this, error);
    }
}

void OptionsWindow::reportError(const QString& text)
{
    if (m_startingUp) {
        m_startupErrors.append(text);
    } else {
        Dialogs::reportError(this, text);
    }
}

void OptionsWindow::createDataFolder()
{
    QString error;
    if (!QFileInfo(Paths.DataDir).isDir() && !QDir().mkdir(Paths.DataDir)) {
        error = QStringLiteral("Cannot create folder \"%1\"").arg(Paths.DataDir);
    } else if (!QFileInfo(Paths.AllTxtPath).isFile() && !CreateEmptyFile(Paths.AllTxtPath, &error) && error.isEmpty()) {
        error = QStringLiteral("Cannot create file \"%1\"").arg(Paths.AllTxtPath);
    }
    if (!error.isEmpty()) {
        m_allTxtFailed = true;
        reportError(error);
    }
}

void OptionsWindow::readCurrentFile()
{
    // A name from the settings file is used only when it names an entry of the data
    // folder itself; anything else reads nothing.
    const QString name = ComboBox1->currentText();
    if (!DataFileName::isValid(name)) {
        return;
    }
    const QString path = DataFileName::path(Paths.DataDir, name);
    // An all.txt that could not be made has been reported already.
    if (DataFileName::namesFileEntry(path) && !(m_allTxtFailed && QFileInfo(path) == QFileInfo(Paths.AllTxtPath))) {
        loadQuoteFile(path);
    }
}

bool OptionsWindow::loadQuoteFile(const QString& path)
{
    DecodedQuotes decoded;
    QString error;
    if (!QuoteFile::read(path, decoded, &error)) {
        reportError(error);
        return false;
    }
    CurrentEncoding = decoded.encoding;
    Memo1->setText(decoded.text);
    return true;
}

void OptionsWindow::createBanner(const SettingsValues& values)
{
    Form1 = new BannerWindow;
    QFont font = previewDesignFont();
    font.setFamily(values.fontName);
    if (values.fontSize > 0) {
        font.setPointSize(values.fontSize);
    }
    const QString text = QLatin1Char(' ') + values.previewText + QLatin1Char(' ');
    Rotation.setBannerText(text);
    Form1->setUp(font, QColor::fromRgb(Colors::ColorToRgb(values.fontColor)), text, Paths.IniPath);
    connect(Form1, &BannerWindow::quitRequested, this, &OptionsWindow::quitWithoutSaving);
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // Without a tray the banner's menu is the way to the options window.
        QMenu* menu = Form1->menu();
        auto* options = new QAction(QStringLiteral("选项(&O)"), menu);
        const QList<QAction*> items = menu->actions();
        menu->insertAction(items.isEmpty() ? nullptr : items.last(), options);
        connect(options, &QAction::triggered, this, &OptionsWindow::mni_OptionsClick);
    }
    Form1->setColor(values.backTransparent ? Colors::clGrayText : Colors::clBtnFace);
    Form1->showBanner();
    // Send the banner to the display now; the rest of the start-up runs while it appears.
    X11Support::flush();
}

// --- settings ---------------------------------------------------------------------

SettingsValues OptionsWindow::settingsValues() const
{
    SettingsValues values;
    // The interval field's value: its text as an integer, 0 when it is none.
    values.interval = StrToIntDef(SpinEdit1->text(), 0);
    const QFont font = Label1->font();
    values.fontName = font.family();
    values.fontSize = font.pointSize() > 0 ? font.pointSize() : qRound(font.pixelSize() * 72.0 / 96.0);
    values.fontColor = m_fontColor;
    values.readPos = Rotation.ReadPos;
    values.previewText = Rotation.previewText();
    values.comboText = ComboBox1->currentText();
    values.topMost = mni_TopMost->isChecked();
    values.autoMerge = CheckBox1->isChecked();
    values.backTransparent = chk_BackTransparent->isChecked();
    values.rnd = chk_Rnd->isChecked();
    return values;
}

void OptionsWindow::applySettings(const SettingsValues& values)
{
    SpinEdit1->setValue(values.interval);
    QFont font = Label1->font();
    font.setFamily(values.fontName);
    // A size that is no size keeps the design's (the banner's font follows the same rule).
    if (values.fontSize > 0) {
        font.setPointSize(values.fontSize);
    }
    m_fontColor = values.fontColor;
    applyPreviewFont(font, QColor::fromRgb(Colors::ColorToRgb(values.fontColor)));
    Rotation.ReadPos = values.readPos;
    Rotation.setPreviewText(values.previewText);
    ComboBox1->setEditText(values.comboText);
    mni_TopMost->setChecked(values.topMost);
    CheckBox1->setChecked(values.autoMerge);
    chk_BackTransparent->setChecked(values.backTransparent);
    chk_Rnd->setChecked(values.rnd);
    Rotation.Random = values.rnd;
}

bool OptionsWindow::SaveSettings()
{
    QString error;
    if (::SaveSettings(*SettingsFile, settingsValues(), &error)) {
        return true;
    }
    Dialogs::reportError(this, error);
    return false;
}

// --- shutdown -----------------------------------------------------------------------

bool OptionsWindow::FormClose()
{
    if (!SaveSettings()) {
        return false;
    }
    QString error;
    if (Form1 && !SaveFormPlacement(QStringLiteral("MainForm"), Paths.IniPath, *Form1, &error)) {
        Dialogs::reportError(this, error);
        return false;
    }
    return true;
}

void OptionsWindow::closeEvent(QCloseEvent* event)
{
    // A settings file that cannot be written keeps the program running, both windows as
    // they were; closing again tries the whole sequence again.
    if (!m_ending && !FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
    endProgram();
}

void OptionsWindow::quitWithoutSaving()
{
    endProgram();
}

void OptionsWindow::endProgram()
{
    // Once ending, a later close (the platform closing windows on quit) saves nothing.
    m_ending = true;
    if (endApplication) {
        endApplication();
    }
}
