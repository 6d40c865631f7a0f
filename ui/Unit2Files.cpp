/*
 * Defines the options window's file-list and quote-file handlers with empty bodies, so calling any
 * of them changes nothing.
 */
#include "Unit2.h"

// Placeholders until the quote-file commands land.
void TForm2::RefreshFileList() {}
void TForm2::ComboBox1DropDown() {}
void TForm2::ComboBox1Select() {}
void TForm2::btn_NewClick() {}
void TForm2::btn_DelClick() {}
void TForm2::btn_SaveClick() {}
void TForm2::btn_SaveMouseLeave() {}
void TForm2::btn_MergeClick() {}
void TForm2::Label5Click() {}
void TForm2::setUpFileCommands() {}
