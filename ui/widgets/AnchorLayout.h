#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

// Places widgets at fixed rectangles of a design size and keeps the distances to the
// edges they are anchored to when the parent is resized: anchored to left and right a
// widget stretches, to the right alone it moves; the same vertically. Widgets anchored
// to neither edge of a direction keep their design place in it.
class AnchorLayout : public QLayout
{
    Q_OBJECT

public:
    // designSize: the parent's size for which the rectangles are given.
    AnchorLayout(QWidget* parent, QSize designSize);
    ~AnchorLayout() override;

    void addWidget(QWidget* widget, const QRect& design, Qt::Edges anchors = Qt::LeftEdge | Qt::TopEdge);

    // The rectangle the widget gets inside a parent of the given size.
    static QRect place(const QRect& design, Qt::Edges anchors, QSize designSize, QSize size);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry
    {
        QLayoutItem* item = nullptr;
        QRect design;
        Qt::Edges anchors;
    };

    QList<Entry> m_entries;
    QSize m_designSize;
};
