/*
 * Builds the resolution popup from the fixed table, one action per row in table order. Each action
 * is tagged with its row's command id, so a handler can find the width and height strings again
 * through FindResolutionCommand.
 */
#include "renderer/gui/ResolutionMenu.h"

#include "ui/CtrlId.h"
#include "ui/ResourceIds.h"
#include "ui/Translation.h"

#include <QMenu>

// The trailing blanks of two texts are as the menu has always shown them.
const ResolutionCommand kResolutionCommands[8] = {
    {ID_RES_320X240, "320 x 240", "320", "240"},    {ID_RES_480X640, "480 x 640 ", "480", "640"},
    {ID_RES_512X384, "512 x 384", "512", "384"},    {ID_RES_512X480, "512 x 480 ", "512", "480"},
    {ID_RES_640X480, "640 x 480", "640", "480"},    {ID_RES_800X600, "800 x 600", "800", "600"},
    {ID_RES_1024X768, "1024 x 768", "1024", "768"}, {ID_RES_1280X1024, "1280 x 1024", "1280", "1024"},
};

QMenu* CreateResolutionMenu(QWidget* owner) {
    auto* menu = new QMenu(owner);
    // The title is set on the menu's own action and is translated in the pages' context.
    SetTrText(menu->menuAction(), "CPropertyPage", QT_TRANSLATE_NOOP("CPropertyPage", "해상도"));
    setCtrlId(menu, IDR_RESOLUTION_MENU);
    for (const ResolutionCommand& c : kResolutionCommands) {
        QAction* a = menu->addAction(QString::fromUtf8(c.text));
        setCtrlId(a, c.id);
    }
    return menu;
}

const ResolutionCommand* FindResolutionCommand(int id) {
    // A linear search over the eight rows; an unknown id gives nullptr.
    for (const ResolutionCommand& c : kResolutionCommands)
        if (c.id == id)
            return &c;
    return nullptr;
}
