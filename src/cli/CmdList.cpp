// list [--available]: the game list rows as the main window shows them after start-up
// (the saved sort and "Show Available" filter).

#include "app/IniFile.h"
#include "app/ProgramSettings.h"
#include "catalogue/Catalogue.h"
#include "catalogue/GameRows.h"
#include "cli/Commands.h"
#include "platform/ProgramDirectory.h"

#include <cstdio>

namespace {

// A line feed inside a cell is written as the two characters "\n", so one row stays one line.
void AppendCell(std::string& line, const std::string& text) {
    for (char c : text) {
        if (c == '\n')
            line += "\\n";
        else
            line += c;
    }
}

} // namespace

int CmdList(const CliArgs& args, const std::string& programDir) {
    bool available = false;
    for (const std::string& a : args) {
        if (a == "--available") {
            available = true;
        } else {
            std::fprintf(stderr,
                         "kivogui-cli: list: unknown argument '%s'\nUsage: kivogui-cli list [--available]\n",
                         a.c_str());
            return 2;
        }
    }

    // The saved sort; a missing settings file gives the defaults and is not created here.
    CIniFile settings;
    settings.Open(JoinPath(programDir, std::string(ProgramSettings::kFileName)), false, false, true, false);
    const int sortColumn = ProgramSettings::ReadInt(settings, ProgramSettings::kSortCol);
    const bool ascending = ProgramSettings::ReadInt(settings, ProgramSettings::kSortAscending) != 0;
    // The window starts with the saved filter; --available turns it on whatever was saved.
    if (ProgramSettings::ReadInt(settings, ProgramSettings::kShowAvailable) != 0)
        available = true;

    GameRowCollector collector(available);
    std::string auditText;
    CatalogueLoadResult result = LoadCatalogue(programDir, collector, auditText);
    if (result.creationFailed)
        return 1; // "data creation failed" is already on standard error
    std::vector<GameRow> rows = collector.TakeRows();
    SortGameRows(rows, sortColumn, ascending); // a column out of range leaves the load order

    std::string out;
    out.reserve(rows.size() * 64);
    for (const GameRow& row : rows) {
        for (int c = 0; c < kGameColumnCount; ++c) {
            if (c > 0)
                out += '\t';
            AppendCell(out, CellText(row, c));
        }
        out += '\n';
    }
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fputs("kivogui-cli: list: could not write the rows\n", stderr);
        return 1;
    }
    return 0;
}
