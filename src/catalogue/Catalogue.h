#pragma once
// LoadCatalogue: enumerates dats/, generates the dat files when there are none, parses and checks
// every game and hands each to a sink (the game list, the command-line list, the audit).
// A load may run on any one thread; it shows messages only through the message service and calls
// the sink only on the thread that called it.

#include "catalogue/DatFile.h"

#include <cstddef>
#include <functional>
#include <string>

class ICatalogueSink {
public:
    virtual ~ICatalogueSink() = default;
    // Called once before the first game with the number of dat files that will be read, so a
    // list can reserve its rows.
    virtual void BeginLoad(size_t datFileCount) {}
    // One game, in the order of the dat files: status and infoText are set. The record is
    // reused for the next game; copy what you keep.
    virtual void AddGame(const GameRecord& record) = 0;
    // Asked before each game is handed over: true ends the load at once. The games handed over
    // so far stay; the load reads, checks and creates nothing more (games being checked ahead on
    // other threads are finished first, their per-game files whole).
    virtual bool StopRequested() { return false; }
    // After each game, listed or not: `done` of `total` dat files are through.
    virtual void Progress(size_t done, size_t total) {}
};

// Runs the dat generator; true when it ran.
using DatGenerator = std::function<bool(const std::string& programDir)>;

struct CatalogueLoadResult {
    size_t datFiles = 0;         // dat files read (after a generation, if one ran)
    bool generated = false;      // dats/ held no dat file and the generator was run
    bool creationFailed = false; // still no dat file after it ("data creation failed")
    bool stopped = false;        // the sink asked to stop before every game was through
};

// How many threads check the games of a load: 0 (the default) picks one per core for a load of
// more than a few games; tests and benchmarks set a number. The sink sees the games in dat order
// whatever the number.
void SetCatalogueCheckThreads(unsigned threads);

// The load with the emulator's own generator (GenerateDats).
CatalogueLoadResult LoadCatalogue(const std::string& programDir, ICatalogueSink& sink,
                                  std::string& auditText);
// The same with another generator (tests).
CatalogueLoadResult LoadCatalogue(const std::string& programDir, ICatalogueSink& sink, std::string& auditText,
                                  const DatGenerator& generate);
