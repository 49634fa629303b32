/*
 * String resource ids map to fixed UTF-8 texts through a switch compiled into the program, so no
 * resource file is read at run time; an unknown id gives an empty string.
 */
#include "ui/StringTable.h"

#include "ui/ResourceIds.h"

std::string LoadResString(int id) {
    switch (id) {
    case IDS_ABOUT:
        return "KivoGui에 대하여(&A)";
    case IDS_BUILD_DATE:
        return "032204";
    case IDS_BUILD_TIME:
        return "133541";
    case IDS_VERSION:
        return "1.9-5,0";
    case IDS_NOT_ASSIGNED:
        return "<할당 안됨>";
    case IDS_COMBO_HELP:
        // The tabs and newlines set the layout of the help text, and the compiler joins the
        // adjacent literals into one string.
        return "You can define up to 32 combos\ncombos are available for every player\nsyntax is :\n\td   "
               "Down\n\tu   "
               "Up\n\tr   Right\n\tl   Left\n\ts   Start\n\tb1  Button 1\n\t,   Separator for each "
               "frame\n\t\nTo "
               "enter a combo select a number from list and \nfill in the text boxes then click on "
               "update\n\t\nHere "
               "are some examples\n\t\nd,,dr,,rb3\thadoken from left\nd,,dl,,l\t\thadoken from "
               "right\nb1b2b3\t\tAll "
               "three punches\nb4b5b6\t\tAll three kicks";
    default:
        return std::string();
    }
}
