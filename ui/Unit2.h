#pragma once

#include <QWidget>

// The options window: the program's main form and the holder of its state.
class TForm2 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;
};
