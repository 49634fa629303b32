#pragma once
// The window's ROM contents check: File > "ROM 내용 검사" checks every game on the list's worker
// (progress over the list, a Stop button), saves verify_df.txt and shows the report; the game
// context menu checks the selected game alone and shows its report without saving.

#include "catalogue/RomVerify.h"

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class CGameList;
class ILauncherContext;

class CVerifyCommands : public QObject {
    Q_OBJECT
public:
    // The verification runs on the list's worker, as a catalogue load does.
    CVerifyCommands(ILauncherContext& window, CGameList& list);

    // Connects the File menu command and the context menu command.
    void Attach();

    void OnVerifyRoms(); // every game; the report is saved
    void OnVerifyGame(); // the selected game

    // What the worker runs (tests put one that waits for the stop here); VerifyRoms by default.
    using Verifier = std::function<VerifyResult(const std::string& programDir,
                                                const std::vector<std::string>& sets, IVerifyProgress&)>;
    void SetVerifier(Verifier verifier) { verifier_ = std::move(verifier); }

private:
    void Run(std::vector<std::string> sets, bool save);
    void Finished(const VerifyResult& result, bool save);

    ILauncherContext& window_;
    CGameList& list_;
    Verifier verifier_;
};
