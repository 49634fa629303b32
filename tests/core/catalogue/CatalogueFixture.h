/*
 * The constructor writes kcfg/defaultkivo.cfg, which points the ROM folder at ./roms. Dat writes a
 * dat file from a DatSpec, and Zip writes a ROM archive under roms. Two sinks record what a
 * catalogue load hands over, and the second of them also asks the load to stop.
 */
#pragma once
// A temporary program directory with dat files and ROM archives, for the catalogue tests.

#include "catalogue/Catalogue.h"
#include "catalogue/RomCheck.h"
#include "support/TempDir.h"
#include "support/ZipWriter.h"

#include <string>
#include <utility>
#include <vector>

// Describes one game's dat file. Only the name is needed; an empty parent or bios leaves its line
// out of the file.
struct DatSpec {
    DatSpec(std::string n, std::vector<std::pair<std::string, std::string>> r = {}, std::string p = {},
            std::string b = {}, int num = 1)
        : name(std::move(n)), roms(std::move(r)), parent(std::move(p)), bios(std::move(b)), number(num) {}
    std::string name;
    std::vector<std::pair<std::string, std::string>> roms; // file name, data (CRC of the data)
    std::string parent;
    std::string bios;
    int number = 1;
};

class ProgramDirFixture : public TempDir {
public:
    ProgramDirFixture() { Write("kcfg/defaultkivo.cfg", "--roms-directory=./roms\r\n"); }

    // Gives the CRC text a dat line carries for a ROM's data, so an archive holding the same data
    // matches that line.
    static std::string Crc(const std::string& data) { return CrcText(Crc32(data)); }

    // Lines come in a fixed order ending in Comments=none, each ending in CR LF, and System is
    // always ZN1. For example, name 'a' with ROM ('x', 'X') gives Name=a, Description=Title of a,
    // GameNumber=1, System=ZN1, then RomInfo=x: followed by the CRC of 'X'.
    static std::string DatText(const DatSpec& d) {
        std::string t = "Name=" + d.name + "\r\nDescription=Title of " + d.name +
                        "\r\nGameNumber=" + std::to_string(d.number) + "\r\nSystem=ZN1\r\n";
        if (!d.parent.empty())
            t += "Parent=" + d.parent + "\r\n";
        if (!d.bios.empty())
            t += "Bios=" + d.bios + "\r\n";
        for (const auto& [file, data] : d.roms)
            t += "RomInfo=" + file + ":" + Crc(data) + "\r\n";
        return t + "Comments=none\r\n";
    }

    void Dat(const DatSpec& d) { Write("dats/" + d.name + ".dat", DatText(d)); }

    void Zip(const std::string& set, const std::vector<std::pair<std::string, std::string>>& members) {
        ZipWriter z;
        for (const auto& [file, data] : members)
            z.Add(file, data);
        // The archive is named after the set, whatever its members are called.
        z.WriteTo(*this / ("roms/" + set + ".zip"));
    }
};

// Collects every record a load hands over.
struct RecordingSink : ICatalogueSink {
    void BeginLoad(size_t n) override { begun = n; }
    void AddGame(const GameRecord& r) override { records.push_back(r); }
    // -1 cast to size_t marks that BeginLoad was never called, which is different from a load of
    // zero games.
    size_t begun = static_cast<size_t>(-1);
    std::vector<GameRecord> records;
};

// Records the progress a load reports and asks it to stop once `stopAfter` games were handed over.
struct StoppingSink : RecordingSink {
    explicit StoppingSink(size_t after) : stopAfter(after) {}
    bool StopRequested() override {
        ++stopQuestions;
        // The answer depends on the records already received: with stopAfter 0 the first question
        // stops the load before any game is handed over.
        return records.size() >= stopAfter;
    }
    void Progress(size_t done, size_t total) override { progress.emplace_back(done, total); }
    size_t stopAfter;
    size_t stopQuestions = 0;
    std::vector<std::pair<size_t, size_t>> progress;
};
