// Start-up and shutdown of the options window, and its settings.

#include "Unit2.h"

#include "DataFileName.h"
#include "FileFunctions.h"
#include "Inifunctions.h"
#include "IntParse.h"
#include "MemoEditor.h"
#include "MessageBox.h"
#include "RunAndWait.h"
#include "Settings.h"
#include "Unit1.h"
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
void TForm2::FormCreate()
{
    createDataFolder();
    IniFile = std::make_unique<TIniFile>(Paths.IniPath);
    TSettingsValues values; // the design's values are the defaults
    LoadSettings(*IniFile, values);
    if (values.readPos < 0) {
        values.readPos = 0;
    }
    TStartedProgram merge;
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
        MessageBox::reportError(this, error);
    }
}

void TForm2::reportError(const QString& text)
{
    if (m_startingUp) {
        m_startupErrors.append(text);
    } else {
        MessageBox::reportError(this, text);
    }
}

void TForm2::createDataFolder()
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

void TForm2::readCurrentFile()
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

bool TForm2::loadQuoteFile(const QString& path)
{
    TDecodedQuotes decoded;
    QString error;
    if (!QuoteFile::read(path, decoded, &error)) {
        reportError(error);
        return false;
    }
    QuoteEncoding = decoded.encoding;
    Memo1->setText(decoded.text);
    return true;
}

void TForm2::createBanner(const TSettingsValues& values)
{
    Form1 = new TForm1;
    QFont font = previewDesignFont();
    font.setFamily(values.fontName);
    if (values.fontSize > 0) {
        font.setPointSize(values.fontSize);
    }
    const QString text = QLatin1Char(' ') + values.previewText + QLatin1Char(' ');
    Rotation.setBannerText(text);
    Form1->setUp(font, QColor::fromRgb(Colors::ColorToRgb(values.fontColor)), text, Paths.IniPath);
    connect(Form1, &TForm1::quitRequested, this, &TForm2::quitWithoutSaving);
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // Without a tray the banner's menu is the way to the options window.
        QMenu* menu = Form1->menu();
        auto* options = new QAction(QStringLiteral("选项(&O)"), menu);
        const QList<QAction*> items = menu->actions();
        menu->insertAction(items.isEmpty() ? nullptr : items.last(), options);
        connect(options, &QAction::triggered, this, &TForm2::mni_OptionsClick);
    }
    Form1->setColor(values.backTransparent ? Colors::clGrayText : Colors::clBtnFace);
    Form1->showBanner();
    // Send the banner to the display now; the rest of the start-up runs while it appears.
    X11Support::flush();
}

// --- settings ---------------------------------------------------------------------

TSettingsValues TForm2::settingsValues() const
{
    TSettingsValues values;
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

void TForm2::applySettings(const TSettingsValues& values)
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

bool TForm2::SaveSettings()
{
    QString error;
    if (::SaveSettings(*IniFile, settingsValues(), &error)) {
        return true;
    }
    MessageBox::reportError(this, error);
    return false;
}

// --- shutdown -----------------------------------------------------------------------

bool TForm2::FormClose()
{
    if (!SaveSettings()) {
        return false;
    }
    QString error;
    if (Form1 && !SaveFormPlacement(QStringLiteral("MainForm"), Paths.IniPath, *Form1, &error)) {
        MessageBox::reportError(this, error);
        return false;
    }
    return true;
}

void TForm2::closeEvent(QCloseEvent* event)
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

void TForm2::quitWithoutSaving()
{
    endProgram();
}

void TForm2::endProgram()
{
    // Once ending, a later close (the platform closing windows on quit) saves nothing.
    m_ending = true;
    if (endApplication) {
        endApplication();
    }
}
