#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class ClickLabel;
class DropDownComboBox;
class MemoEditor;
class QCheckBox;
class QGroupBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QSpinBox;
class TextOperationsMenu;
class ToolButton;

// The options window "选项": the preview, the quote editor with its file box and tool bar,
// the interval, and the check boxes. It shows what the program tells it and reports what
// the user did; it holds no state of the program's own. Hiding it ("确定", "取消") never
// ends the program; its close box asks the program to end (closeRequested).
//
// Every control carries its object name (Memo1, ComboBox1, Label1, ...), so that tests
// and tools find it with findChild.
class OptionsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit OptionsWindow(QWidget* parent = nullptr);
    ~OptionsWindow() override;

    MemoEditor* quoteEditor() const { return m_quoteEditor; }
    DropDownComboBox* fileBox() const { return m_fileBox; }

    // The preview's font and colour (the font dialog starts from them).
    void setPreviewFont(const QFont& font, const QColor& color);
    QFont previewFont() const;
    void setPreviewText(const QString& text);
    QString previewText() const;
    void setCounterText(const QString& text);
    QString counterText() const;
    // The interval field shows seconds; its text is what the program reads.
    void setIntervalSeconds(int seconds);
    QString intervalText() const;
    void setAutoMerge(bool on);
    void setTransparentBackground(bool on);
    void setOutline(bool on);
    void setRandomOrder(bool on);
    bool isRandomOrder() const;
    // Takes the Chinese face of the moment for its texts and the preview.
    void useChineseFace();
    // The folder that "文件:" opens, named in its hint.
    void setDataFolder(const QString& folder);
    // "保存" greys out until the pointer leaves it: the sign of a successful save.
    void showSaved();
    // The merge button, off while a merge runs.
    void setMergeEnabled(bool enabled);

    // Raises the window and gives it the focus (when it is shown).
    void bringToFront();

    void setVisible(bool visible) override;

    // Says under the editor that the edited file was changed by another program while the
    // editor holds edits, with the choice to read it again (dropping them) or to keep
    // editing; hidden again by hideFileChanged().
    void showFileChanged(const QString& name);
    void hideFileChanged();
    bool isFileChangedShown() const;

signals:
    void visibilityChanged(bool visible);
    void closeRequested(); // the close box, the system menu's Close, Alt+F4
    void okClicked(); // "确定"
    void cancelClicked(); // "取消"
    void previewFontChosen(const QFont& font, const QColor& color); // the font dialog's OK
    void counterClicked();
    void intervalEdited(const QString& text);
    void autoMergeToggled(bool on);
    void transparentBackgroundToggled(bool on);
    void outlineToggled(bool on); // "文字描边"
    void randomOrderToggled(bool on);
    void quoteTextChanged();
    void quoteTextEdited(); // by the user, not by the program's setting of the text
    void editorDoubleClicked();
    void editorEntered();
    void fileChosen();
    void fileListOpening();
    void newFileClicked(); // "新建"
    void deleteFileClicked(); // "删除文件"
    void saveFileClicked(); // "保存"
    void mergeClicked(); // the merge button
    void dataFolderClicked(); // "文件:"
    void reloadChangedFileClicked(); // "重新读取"
    void keepEditingClicked(); // "继续编辑"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void nameToolButtons();
    void showChangedFileName();
    void buildPreview();
    void buildQuoteGroup();
    void buildToolBar();
    void buildFileChangedBar();
    void buildTextOperationsMenu();
    void buildCheckBoxes();
    void setKeyboardOrder();
    void connectControls();
    void prepareFirstShowing();
    void loadImages();
    void onPreviewClicked();
    bool handleDialogKey(QWidget* target, QKeyEvent* event);
    void showTexts();
    void snapToWorkArea();

    QGroupBox* m_previewGroup = nullptr;
    ClickLabel* m_previewLabel = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QGroupBox* m_quoteGroup = nullptr;
    ClickLabel* m_folderLabel = nullptr;
    DropDownComboBox* m_fileBox = nullptr;
    QWidget* m_toolBar = nullptr;
    ToolButton* m_newButton = nullptr;
    ToolButton* m_deleteButton = nullptr;
    ToolButton* m_saveButton = nullptr;
    ToolButton* m_textOperationsButton = nullptr;
    ToolButton* m_mergeButton = nullptr;
    TextOperationsMenu* m_textOperationsMenu = nullptr;
    QSpinBox* m_intervalBox = nullptr;
    MemoEditor* m_quoteEditor = nullptr;
    ClickLabel* m_counterLabel = nullptr;
    QFrame* m_fileChangedBar = nullptr;
    QLabel* m_fileChangedLabel = nullptr;
    QPushButton* m_reloadButton = nullptr;
    QPushButton* m_keepEditingButton = nullptr;
    QLabel* m_intervalCaption = nullptr;
    QLabel* m_unitLabel = nullptr;
    QCheckBox* m_autoMergeBox = nullptr;
    QCheckBox* m_transparentBox = nullptr;
    QCheckBox* m_outlineBox = nullptr;
    QCheckBox* m_randomBox = nullptr;

    // The preview and counter texts; the labels take them while the window is shown (a
    // hidden label is not kept up to date on every tick).
    QString m_previewText = QStringLiteral("Hello World!");
    QString m_counterText = QStringLiteral(" 0/0");
    QColor m_previewColor = Qt::black;
    QFont m_previewFont; // as chosen; the label asks for the Chinese face after it
    QString m_dataFolder;
    QString m_changedFileName; // the edited file that changed on disk
    QRect m_resizedGeometry;
    QSize m_lastSize;
    bool m_placed = false;
    bool m_snapping = false;
    bool m_imagesLoaded = false;
};
