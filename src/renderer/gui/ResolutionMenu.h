#pragma once
// Menu IDR_RESOLUTION_MENU: one popup "해상도" with eight screen sizes; each command sets the width and
// height edits.

#include <QString>

class QMenu;
class QWidget;

struct ResolutionCommand {
    int id;
    const char* text;
    const char* width;
    const char* height;
};

// In menu order.
extern const ResolutionCommand kResolutionCommands[8];

// The popup, owned by `owner`, its actions carrying their command ids.
QMenu* CreateResolutionMenu(QWidget* owner);
const ResolutionCommand* FindResolutionCommand(int id);
