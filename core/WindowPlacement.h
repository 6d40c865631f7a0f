#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// A window whose placement is kept in the settings file.
class IPlacedWindow
{
public:
    virtual ~IPlacedWindow() = default;
    virtual int left() const = 0;
    virtual int top() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void setLeft(int left) = 0;
    virtual void setTop(int top) = 0;
    virtual void setWidth(int width) = 0;
    virtual void setHeight(int height) = 0;
};

// A placement held as plain numbers: what is to be saved, or what a file holds.
class PlacementValues : public IPlacedWindow
{
public:
    PlacementValues(int left, int top, int width, int height)
        : m_left(left)
        , m_top(top)
        , m_width(width)
        , m_height(height)
    { }
    int left() const override { return m_left; }
    int top() const override { return m_top; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void setLeft(int left) override { m_left = left; }
    void setTop(int top) override { m_top = top; }
    void setWidth(int width) override { m_width = width; }
    void setHeight(int height) override { m_height = height; }

private:
    int m_left;
    int m_top;
    int m_width;
    int m_height;
};

// Writes Left, Top, Height and "width" of the window into the section, in one
// replacement of the file; when it cannot be replaced, none is written and the result is
// false with error "Unable to write to <file>".
bool SaveFormPlacement(const QString& section, const QString& fileName, const IPlacedWindow& window, QString* error);
// Sets left (default centred), top (default centred), height and width from the section.
void LoadFormPlacement(const QString& section, const QString& fileName, IPlacedWindow& window, QSize screen);
// The same, centred by default on the given monitor of the desktop.
void LoadFormPlacement(const QString& section, const QString& fileName, IPlacedWindow& window, const QRect& monitor);
