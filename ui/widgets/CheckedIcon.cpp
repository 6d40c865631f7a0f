/*
 * Wraps a picture in an icon engine that paints the picture and, for the checked (On) state, a
 * round badge over it. CheckedIcon hands a new engine to a QIcon, which owns it from then on.
 * Painting, pixmaps, copies and sizes all go back to the one stored picture, so the badge follows
 * whatever size the picture is drawn at.
 */
#include "CheckedIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace {

class CheckedIconEngine : public QIconEngine
{
public:
    explicit CheckedIconEngine(const QIcon& picture)
        : m_picture(picture)
    { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The picture is always drawn in its Off state, so an On rendition it may carry never
        // replaces the plain picture; only the badge marks the check.
        m_picture.paint(painter, rect, Qt::AlignCenter, mode, QIcon::Off);
        if (state == QIcon::On) {
            // In Disabled mode the disc is grey instead of green.
            paintBadge(painter, rect, mode == QIcon::Disabled);
        }
    }

    // Qt's own pixmap() paints into memory it has not cleared.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // Without this fill, the pixels outside the picture and the badge would keep whatever the
        // new pixmap's memory held.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new CheckedIconEngine(m_picture); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        // Offering the picture's own sizes lets Qt choose among the same renditions as for the
        // bare picture.
        return m_picture.availableSizes(mode, state);
    }

private:
    // A disc over the lower right two thirds, white ringed, with a white tick.
    static void paintBadge(QPainter* painter, const QRect& rect, bool disabled)
    {
        // The badge takes 0.66 of the shorter side: a 16×24 rect gives a 10.56 badge.
        const qreal side = qMin(rect.width(), rect.height()) * 0.66;
        // rect.right() is the last column inside, so adding 1 ends the disc flush with the corner:
        // for a 16×16 rect at the origin, the disc starts at 16 − 10.56 = 5.44.
        const QRectF disc(rect.right() + 1 - side, rect.bottom() + 1 - side, side, side);
        // The white ring is at least one pixel wide: side 10.56 gives 1.32.
        const qreal ring = qMax(1.0, side / 8);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::white);
        painter->drawEllipse(disc);
        painter->setBrush(disabled ? QColor(0x80, 0x80, 0x80) : QColor(0x1E, 0x8E, 0x3E));
        painter->drawEllipse(disc.adjusted(ring, ring, -ring, -ring));
        QPainterPath tick;
        // The tick's points are fractions of the badge's side, so it scales with the disc.
        tick.moveTo(disc.left() + side * 0.27, disc.top() + side * 0.52);
        tick.lineTo(disc.left() + side * 0.44, disc.top() + side * 0.69);
        tick.lineTo(disc.left() + side * 0.74, disc.top() + side * 0.34);
        QPen pen(Qt::white, qMax(1.0, side * 0.14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(tick);
        painter->restore();
    }

    QIcon m_picture;
};

} // namespace

QIcon CheckedIcon(const QIcon& picture)
{
    return QIcon(new CheckedIconEngine(picture));
}
