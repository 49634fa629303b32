#pragma once
// The main window's game list: the catalogue loaded into the list, header-click sorting, the
// show-available filter and the catalogue commands (re-read ROMs, create dats, audit). It works
// on the dialog's own state (busy flag, remembered row, sort state, filter flag), which the
// dialog stores on close.

#include "catalogue/Catalogue.h"

#include <QObject>

#include <functional>
#include <string>

class CLauncherDlg;
class CListCtrlEx;

// What the list asks of the rest of the window while it changes the shown game. Each hook may be
// left empty until the part that answers it exists.
struct GameListHooks {
    // The configuration of the game being left counts as changed beyond the dialog's own flag
    // (a renderer page modified, another page active).
    std::function<bool()> configChanged;
    // Clears the renderer pages' change flags.
    std::function<void()> clearChangeFlags;
    // Saves the configuration under a name (a set name or "default").
    std::function<void(const std::string& name)> saveConfig;
    // Loads the configuration of a name.
    std::function<void(const std::string& name)> loadConfig;
    // Shows a game's pictures (the set name, or "default" on a selection change of a row without
    // one; the panel adds ".jpg"). Called on every change of the shown game.
    std::function<void(const std::string& name)> showPicture;
};

class CGameList : public QObject {
    Q_OBJECT
public:
    explicit CGameList(CLauncherDlg& dialog, GameListHooks hooks = {});

    // Connects the header clicks, button 1007 and commands 32784, 32786 and 32788.
    void Attach();

    // The window's catalogue load: busy flag, selection kept by set name (else by index), rows
    // rebuilt as if each game were inserted at the top, then sorted by the current column and
    // direction.
    void LoadCatalogue();

    void OnRereadRoms();       // 1007
    void OnCreateDats();       // 32784: generate, load, then the saved sort
    void OnCreateAudit();      // 32786
    void OnShowAvailable();    // 32788
    void OnColumnClick(int k); // header click

    // Sorts by `column` in a direction, records it as the dialog's sort state and sets the
    // header mark. A column outside the list leaves the rows as they are.
    void ApplySort(int column, bool ascending);

    // "Save settings" when the game being left changed (the dialog's flag or the hook); saves
    // under that game's set name, or "default", on Yes. True when it was asked.
    bool OfferSave();

    GameListHooks& Hooks() { return hooks_; }
    const std::string& AuditText() const { return auditText_; }

private:
    void Reload(const std::function<void(ICatalogueSink&)>& load);
    // After rows moved: the remembered row follows the game whose configuration is loaded.
    void FollowRememberedGame(const std::string& rememberedName);
    std::string RememberedName() const;

    CLauncherDlg& dlg_;
    CListCtrlEx* list_;
    GameListHooks hooks_;
    std::string lostName_;  // the loaded game after its row went away (see FollowRememberedGame)
    std::string auditText_; // grows with every load until an audit writes it
};
