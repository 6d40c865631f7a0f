/*
 * Builds the options window's editor, paths and rotation; destroying the window deletes the banner
 * Form1.
 */
#include "Unit2.h"

#include "MemoEditor.h"
#include "Unit1.h"

TForm2::TForm2(const QString& programFilePath, QWidget* parent)
    : QWidget(parent)
    , Memo1(new TMemoEditor)
    , Paths(TProgramPaths::fromProgram(programFilePath))
    , Rotation(*Memo1)
{ }

TForm2::~TForm2()
{
    delete Form1;
}
