#include "catalogue/Catalogue.h"

#include "app/FileIO.h"
#include "app/MessageService.h"
#include "catalogue/DatGeneration.h"
#include "catalogue/RomCheck.h"
#include "platform/ProgramDirectory.h"

CatalogueLoadResult LoadCatalogue(const std::string& programDir, ICatalogueSink& sink,
                                  std::string& auditText) {
    return LoadCatalogue(programDir, sink, auditText,
                         [](const std::string& dir) { return GenerateDats(dir, nullptr); });
}

CatalogueLoadResult LoadCatalogue(const std::string& programDir, ICatalogueSink& sink, std::string& auditText,
                                  const DatGenerator& generate) {
    CatalogueLoadResult result;
    std::vector<std::string> names = ListDatBaseNames(programDir);
    if (names.empty()) {
        ShowMessage("No dats found creating standard", std::string(), MsgButtons::Ok, MsgIcon::Information);
        result.generated = true;
        if (generate)
            generate(programDir);
        names = ListDatBaseNames(programDir);
        if (names.empty()) {
            ShowMessage("data creation failed", std::string(), MsgButtons::Ok, MsgIcon::Stop);
            result.creationFailed = true;
            sink.BeginLoad(0);
            return result;
        }
    }

    sink.BeginLoad(names.size());
    const std::string datDir = JoinPath(programDir, kDatDirectory);
    RomChecker checker(programDir);
    GameRecord record;
    for (const std::string& base : names) {
        if (sink.StopRequested()) {
            result.stopped = true;
            return result;
        }
        record.Clear();
        checker.ClearMembers();
        const bool read = ParseDatFile(datDir + base + ".dat", record);
        ++result.datFiles;
        // A set name that would leave the ROM folder is refused: the game is not listed and
        // nothing is read or created for it.
        if (read && !record.name.empty() && !IsSafeFileName(record.name)) {
            sink.Progress(result.datFiles, names.size());
            continue;
        }
        checker.CheckRomSet(base, read, record, auditText);
        sink.AddGame(record);
        sink.Progress(result.datFiles, names.size());
    }
    return result;
}
