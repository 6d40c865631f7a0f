#pragma once

#include <QIcon>

#include <initializer_list>
#include <utility>

// The options window's images by index: 0 update check, 1 options, 2 exit, 3 delete,
// 4 new, 5 save, 6 merge, 7 string operations, 8 random, 9 topmost, 10 start at login,
// 11 hidden in full screen.
enum ImageIndex {
    ImageUpdate = 0,
    ImageOptions = 1,
    ImageExit = 2,
    ImageDelete = 3,
    ImageNew = 4,
    ImageSave = 5,
    ImageMerge = 6,
    ImageStrings = 7,
    ImageRandom = 8,
    ImageTopmost = 9,
    ImageAutostart = 10,
    ImageFullScreen = 11,
    ImageCount = 12
};

// The image at the index (a null icon outside 0..ImageCount-1). The resources must be registered first.
QIcon ImageListIcon(int index);
// Gives each button or menu item the image at its index.
template<typename Item> void SetImageListIcons(std::initializer_list<std::pair<Item*, int>> items)
{
    for (const auto& [item, index] : items) {
        item->setIcon(ImageListIcon(index));
    }
}
// The program's own icon (window and tray).
QIcon ProgramIcon();
// Registers the icons compiled into the ui library; call once from main() and from tests.
void InitResources();
