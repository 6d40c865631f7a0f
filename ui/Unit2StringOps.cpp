#include "Unit2.h"

// Placeholders until the string operations land.
void TForm2::B1Click() {}
void TForm2::S1Click() {}
void TForm2::N4Click() {}
void TForm2::L1Click() {}
void TForm2::mni_InsertNumClick() {}
void TForm2::mni_StringClick() {}
void TForm2::setUpStringMenu() {}
