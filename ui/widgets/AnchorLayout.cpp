/*
 * Places each child widget from a rectangle drawn on a fixed design size, moving or stretching it
 * as the real size differs from the design. Along each direction, a widget anchored to both edges
 * stretches by the difference, one anchored only to the far edge moves by it, and any other stays
 * put. The layout owns one QLayoutItem per entry and deletes the ones still held when it is
 * destroyed. The design size is reported as the size hint.
 */
#include "AnchorLayout.h"

#include <QWidget>
#include <QtGlobal>

namespace {

// Start and length along one direction.
void placeSpan(int designStart, int designLength, bool nearEdge, bool farEdge, int growth, int* start, int* length)
{
    *start = designStart;
    *length = designLength;
    // Example: a design start of 10 and length of 100 on a 400-wide design shown 500 wide gives a
    // growth of 100. Both edges yield length 200, the far edge alone yields start 110, and
    // anything else leaves 10 and 100. With a growth of -150, both edges clamp the length to 0.
    if (nearEdge && farEdge) {
        *length = qMax(0, designLength + growth);
    } else if (farEdge) {
        *start = designStart + growth;
    }
}

} // namespace

AnchorLayout::AnchorLayout(QWidget* parent, QSize designSize)
    : QLayout(parent)
    , m_designSize(designSize)
{
    // With no margins, the rectangle passed to setGeometry() is the whole area that design
    // positions count from.
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    // Group boxes keep room for their titles in their contents margins; the design's
    // places count from the box's own corner.
    parent->setAttribute(Qt::WA_LayoutOnEntireRect);
}

AnchorLayout::~AnchorLayout()
{
    // Items removed through takeAt() have left the list and belong to the caller, so they are not
    // deleted here.
    for (const Entry& entry : qAsConst(m_entries)) {
        delete entry.item;
    }
}

void AnchorLayout::addWidget(QWidget* widget, const QRect& design, Qt::Edges anchors)
{
    // Reparents the widget to the layout's widget.
    addChildWidget(widget);
    m_entries.append({new QWidgetItem(widget), design, anchors});
    // Marks the layout dirty so that a new pass of setGeometry() places the added widget.
    invalidate();
}

// The result depends only on the arguments, which are relative to the layout's top-left corner.
QRect AnchorLayout::place(const QRect& design, Qt::Edges anchors, QSize designSize, QSize size)
{
    int x = 0;
    int width = 0;
    int y = 0;
    int height = 0;
    placeSpan(design.x(),
              design.width(),
              anchors.testFlag(Qt::LeftEdge),
              anchors.testFlag(Qt::RightEdge),
              size.width() - designSize.width(),
              &x,
              &width);
    placeSpan(design.y(),
              design.height(),
              anchors.testFlag(Qt::TopEdge),
              anchors.testFlag(Qt::BottomEdge),
              size.height() - designSize.height(),
              &y,
              &height);
    return QRect(x, y, width, height);
}

void AnchorLayout::addItem(QLayoutItem* item)
{
    // Items added through the generic QLayout path use their current geometry as their design and
    // are anchored top-left, so they never move or stretch.
    m_entries.append({item, item->geometry(), Qt::LeftEdge | Qt::TopEdge});
}

QLayoutItem* AnchorLayout::itemAt(int index) const
{
    // Out-of-range indexes give nullptr, which is how QLayout's iteration knows it has reached the
    // end.
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).item : nullptr;
}

QLayoutItem* AnchorLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size()) {
        return nullptr;
    }
    return m_entries.takeAt(index).item;
}

int AnchorLayout::count() const
{
    return int(m_entries.size());
}

QSize AnchorLayout::sizeHint() const
{
    return m_designSize;
}

QSize AnchorLayout::minimumSize() const
{
    // The window has no size limits.
    return QSize(0, 0);
}

void AnchorLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    for (const Entry& entry : qAsConst(m_entries)) {
        const QRect placed = place(entry.design, entry.anchors, m_designSize, rect.size());
        // Shifted by the layout's own origin, since the design places count from it.
        const QRect target = placed.translated(rect.topLeft());
        // Exactly the design's rectangle, without the style's layout margins.
        if (QWidget* widget = entry.item->widget()) {
            widget->setGeometry(target);
        } else {
            // Items that are not widgets, such as spacers or nested layouts, get the rectangle
            // through the item itself.
            entry.item->setGeometry(target);
        }
    }
}
