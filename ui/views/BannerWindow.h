#pragma once

#include "Colors.h"
#include "MonitorLayout.h"
#include "WindowPlacement.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QTextLayout>
#include <QWidget>

class QMenu;
class QPropertyAnimation;
class QAction;
class QScreen;

// The banner: a borderless, topmost window glued to the left screen edge that shows
// one line of text in large letters. Pixels of the key colour (clGrayText) are not
// drawn and let presses through to what lies beneath.
class BannerWindow : public QWidget, public IPlacedWindow
{
    Q_OBJECT

public:
    // The banner has no Qt parent; the program owns it and destroys it.
    BannerWindow();
    ~BannerWindow() override;

    // Start-up set-up: width := screen width, font and colour of the preview, text (as
    // given), key colour, placement from the settings file. Does not show the window.
    void setUp(const QFont& font, const QColor& fontColor, const QString& text, const QString& iniPath);
    // Its place as the settings file keeps it: in its monitor's own pixels, so that it
    // means the same on the screen at any scale.
    PlacementValues placementInPixels() const;

    QString text() const;
    void setText(const QString& text);
    void setBannerFont(const QFont& font, const QColor& color);
    QFont bannerFont() const { return m_font; }
    QColor bannerFontColor() const { return m_fontColor; }
    // clGrayText (transparent background) or clBtnFace (the grey band).
    void setColor(Color color);
    Color color() const { return m_color; }
    // A thin halo around the letters on a transparent background, light around dark
    // letters and dark around light ones, so that the line reads on any background.
    void setOutline(bool on);
    bool outline() const { return m_outline; }
    // "总在最前(T)": while on, the banner is raised above every window, full-screen ones
    // included; off, it stays a topmost window as the window manager keeps those.
    void setTopMost(bool on);
    // Shows the window, keeping it off the taskbar and at the left edge (FormShow).
    void showBanner();
    // Puts it back above other programs' windows, below every popup and the program's
    // own dialogs, when something else was put above it or it above a popup.
    void raiseBanner();
    // Left := its monitor's left edge; its bottom edge where it was put (where it was
    // dropped, or restored from the settings file), so that a taller text grows it
    // upwards, but never below the bottom of that monitor's work area. Runs whenever the
    // window moves or changes its height, and when a work area or a monitor changes; does
    // nothing while the user drags it.
    void keepInPlace();
    // The monitor the banner lives on.
    QScreen* monitor() const { return m_monitor; }
    bool isDragging() const { return m_dragging; }

    // "锁定横幅(&L)": every mouse event over the band goes to the window below it; nothing
    // drags it and its menu does not open.
    void setLocked(bool on);
    bool isLocked() const { return m_locked; }
    // Fades the band to a quarter of its opacity (the pointer rests on it while it is
    // locked), or back, within 150 ms.
    void setFaded(bool on);
    bool isFaded() const { return m_faded; }
    // "共享屏幕时隐藏(&C)": left out of screen captures and sharing, also after it is shown
    // again; where the system refuses, captureHidingFailed() and it is off again.
    void setHiddenFromCapture(bool on);
    bool isHiddenFromCapture() const { return m_hiddenFromCapture; }

    // "嵌入桌面"
    bool noMove() const;
    // The banner's menu, to which the program adds "选项(&O)" when there is no tray.
    QMenu* menu() const { return m_menu; }

    // IPlacedWindow
    int left() const override;
    int top() const override;
    int width() const override;
    int height() const override;
    void setLeft(int left) override;
    void setTop(int top) override;
    void setWidth(int width) override;
    void setHeight(int height) override;

    // True once the window has been painted on the screen.
    bool hasBeenPainted() const { return m_painted; }

    // What a test looks at: the drawn banner and the mask it uses; the text as laid out
    // (cut to the rows that fit).
    QImage renderedImage()
    {
        drawNow();
        return m_image;
    }
    const QTextLayout& textLayout() const { return m_layout; }

    // Adds "选项(&O)" to the menu, for a desktop without a tray.
    void addOptionsItem();

signals:
    // "选项(&O)", where the menu has it.
    void optionsRequested();
    // "退出": end the program at once, saving nothing.
    void quitRequested();
    // "收藏这一条(&V)": keep the line shown.
    void favoriteRequested();
    // The mouse wheel turned over the banner: steps towards the user (down) are positive.
    void wheelTurned(int steps);
    // The system would not leave the band out of screen captures.
    void captureHidingFailed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void tellScreenReader(const QString& before);
    void onCopy();
    void applyCaptureHiding();
    void onScreenChanged();
    void relayout();
    // Draws the image again, once the banner has been shown; before that the first showing
    // draws it, so that setting the banner up draws it once.
    void redraw();
    void drawNow();
    // Lays the text out across the width and returns the height it takes; the same
    // layout is drawn, so a new text is shaped once.
    int layOutText(int width);
    qreal layOutRows(const QString& text, int width);
    void measureSteadyLine();
    void restorePlacement(const QString& iniPath);
    MonitorLayout::Span placedSpan(int textHeight) const;
    void placeSpan(int left);
    void placeAt(const QPoint& position);
    QPoint anchor() const;
    void keepInPlace(const QPoint& anchorPoint);

    // What the image shows; it is drawn again only when one of these changes.
    struct Drawn
    {
        QString text;
        QFont font;
        QColor fontColor;
        Color color = 0;
        QSize size;
        bool outline = false;
        qreal ratio = 1;
        bool operator==(const Drawn& other) const
        {
            return text == other.text && font == other.font && fontColor == other.fontColor && color == other.color
                && size == other.size && outline == other.outline && ratio == other.ratio;
        }
    };

    QMenu* m_menu = nullptr;
    QAction* m_embedAction = nullptr;
    QAction* m_copyAction = nullptr;
    QAction* m_favoriteAction = nullptr;
    QAction* m_optionsAction = nullptr;
    QAction* m_quitAction = nullptr;
    QString m_text = QStringLiteral("Hello World!");
    QString m_menuText; // the text when the menu opened, until another one is shown
    QFont m_font;
    QFont m_drawnFont; // the font with the Chinese face after it
    QString m_shownText; // the text as it fits: cut at the last row, with "…"
    int m_bottom = 0; // the first row below the band, where it stays
    int m_textHeight = 0; // what the text takes; the band may be a unit or a few taller
    QColor m_fontColor = Qt::black;
    Color m_color = Colors::clGrayText;
    QImage m_image;
    Drawn m_drawn;
    QTextLayout m_layout;
    bool m_masked = false; // whether some pixels are cut out of the window
    QPoint m_dragOffset;
    bool m_dragging = false;
    int m_wheelTurn = 0; // eighths of a degree not yet a whole step
    QFont m_steadyFont;
    qreal m_steadyAscent = 0;
    qreal m_steadyDescent = 0;
    bool m_steadyMeasured = false;
    bool m_placing = false;
    bool m_painted = false;
    bool m_shownOnce = false; // changes before the first showing are drawn at it
    bool m_outline = true;
    bool m_locked = false;
    bool m_faded = false;
    bool m_hiddenFromCapture = false;
    QPropertyAnimation* m_fade = nullptr;
    bool m_translucent = false;
    QPointer<QScreen> m_monitor;
    int m_monitorWidth = 0; // its monitor's width when last seen
};
