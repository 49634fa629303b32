// kivo --list-sets: a banner line, then one record per set. A record is a header line
// "title [set,parent:name,BIOS:name]" and one line per ROM file ("name  crc"); every record ends
// with a line feed followed by a carriage return. A record's position (from 1) is its game
// number, so the built-in list runs through all 71 numbers of the board table.

#include "StandIn.h"

#include "app/FileIO.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

struct DemoSet {
    const char* set;
    const char* title;
    const char* parent; // clone of this set, or nullptr
    const char* bios;   // BIOS set whose file comes first, or nullptr
    int files;          // ROM files of its own
};

// Invented games, in game-number order (1-7 ZN1, 8-21 ZN2, 22-23 ZN1, 24 ZN2, 25 ZN1, 26-29 RZ,
// 30-38 FX1, 39-54 S11, 55-58 KN1, 59-63 S12, 64-70 TPS, 71 ZN1).
const DemoSet kDemoSets[] = {
    {"thndrrc", "Thunder Racer", nullptr, "znbios", 3},
    {"thndrrcj", "Thunder Racer (Japan)", "thndrrc", "znbios", 1},
    {"skyfort", "Sky Fortress", nullptr, "znbios", 4},
    {"ironfist", "Iron Fist Arena", nullptr, nullptr, 3},
    {"ironfsta", "Iron Fist Arena (Asia)", "ironfist", nullptr, 1},
    {"moonbase", "Moon Base Defender", nullptr, nullptr, 2},
    {"neonblad", "Neon Blade", nullptr, nullptr, 3},
    {"starlane", "Star Lane", nullptr, "zn2bios", 3},
    {"starlanu", "Star Lane (US)", "starlane", "zn2bios", 1},
    {"dragnpit", "Dragon Pit", nullptr, nullptr, 4},
    {"wavesurf", "Wave Surfer", nullptr, nullptr, 2},
    {"cybergrd", "Cyber Guard", nullptr, nullptr, 3},
    {"blzkick", "Blaze Kick", nullptr, nullptr, 2},
    {"rocketpk", "Rocket Park", nullptr, nullptr, 3},
    {"frostbit", "Frostbite Fighters", nullptr, nullptr, 4},
    {"frostbtj", "Frostbite Fighters (Japan)", "frostbit", nullptr, 2},
    {"tigerjaw", "Tiger Jaw", nullptr, nullptr, 2},
    {"mazerun", "Maze Runner 2000", nullptr, nullptr, 2},
    {"pulsedrv", "Pulse Drive", nullptr, nullptr, 3},
    {"grndslam", "Grand Slam Tennis", nullptr, nullptr, 2},
    {"quakezn", "Quake Zone", nullptr, nullptr, 3},
    {"ghosthnt", "Ghost Hunter", nullptr, nullptr, 2},
    {"ghosthnu", "Ghost Hunter (US)", "ghosthnt", nullptr, 1},
    {"voltedge", "Volt Edge", nullptr, nullptr, 3},
    {"sunbeach", "Sunny Beach Volley", nullptr, nullptr, 2},
    {"rallyx3", "Rally Extreme 3", nullptr, nullptr, 4},
    {"rallyx3a", "Rally Extreme 3 (Asia)", "rallyx3", nullptr, 1},
    {"snowpeak", "Snow Peak", nullptr, nullptr, 2},
    {"metroman", "Metro Man", nullptr, nullptr, 3},
    {"windwolf", "Wind Wolf", nullptr, nullptr, 2},
    {"aquaquest", "Aqua Quest", nullptr, nullptr, 3},
    {"jetcop", "Jet Cop", nullptr, nullptr, 2},
    {"jetcopj", "Jet Cop (Japan)", "jetcop", nullptr, 1},
    {"fireball", "Fireball League", nullptr, nullptr, 3},
    {"lavalord", "Lava Lord", nullptr, nullptr, 2},
    {"skateup", "Skate Up", nullptr, nullptr, 2},
    {"robobash", "Robo Bash", nullptr, nullptr, 3},
    {"twinspd", "Twin Speed", nullptr, nullptr, 2},
    {"kngfight", "Kingdom Fighters", nullptr, "s11bios", 4},
    {"kngfighu", "Kingdom Fighters (US)", "kngfight", "s11bios", 1},
    {"tankcmd", "Tank Commander", nullptr, "s11bios", 3},
    {"galagun", "Galactic Gunner", nullptr, nullptr, 2},
    {"bowlstar", "Bowling Star", nullptr, nullptr, 2},
    {"ninjafox", "Ninja Fox", nullptr, nullptr, 3},
    {"ninjafxj", "Ninja Fox (Japan)", "ninjafox", nullptr, 1},
    {"hotrod", "Hot Rod Heat", nullptr, nullptr, 2},
    {"pinwheel", "Pinwheel Panic", nullptr, nullptr, 2},
    {"soccerx", "Soccer X", nullptr, nullptr, 3},
    {"dinoride", "Dino Ride", nullptr, nullptr, 2},
    {"zapzone", "Zap Zone", nullptr, nullptr, 2},
    {"cosmicop", "Cosmic Cop", nullptr, nullptr, 3},
    {"fishking", "Fishing King", nullptr, nullptr, 2},
    {"stormrdr", "Storm Rider", nullptr, nullptr, 3},
    {"puzzleq", "Puzzle Quest Arcade", nullptr, nullptr, 2},
    {"kntblade", "Knight Blade", nullptr, nullptr, 3},
    {"kntbladj", "Knight Blade (Japan)", "kntblade", nullptr, 1},
    {"mechwar", "Mech Warriors", nullptr, nullptr, 4},
    {"clowncar", "Clown Car Chaos", nullptr, nullptr, 2},
    {"tekrally", "Tek Rally", nullptr, "s12bios", 3},
    {"tekralyu", "Tek Rally (US)", "tekrally", "s12bios", 1},
    {"sonicbmb", "Sonic Bomber", nullptr, "s12bios", 2},
    {"hydrohit", "Hydro Hit", nullptr, nullptr, 2},
    {"boxchamp", "Boxing Champ", nullptr, nullptr, 3},
    {"turboxpr", "Turbo Express", nullptr, nullptr, 3},
    {"turboxpj", "Turbo Express (Japan)", "turboxpr", nullptr, 1},
    {"raycrush", "Ray Crusher", nullptr, nullptr, 2},
    {"elecbowl", "Electric Bowl", nullptr, nullptr, 2},
    {"gundrome", "Gun Drome", nullptr, nullptr, 3},
    {"sealion", "Sea Lion Rescue", nullptr, nullptr, 2},
    {"mightyx", "Mighty X", nullptr, nullptr, 2},
    {"lastzn1", "Last Stand ZN", nullptr, "znbios", 3},
};

uint32_t Fnv1a(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// The CRC a file of the demo list carries: any fixed value will do, the demo maker builds files
// that have it.
std::string CrcOf(const std::string& set, const std::string& file) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", Fnv1a(set + "/" + file));
    return buf;
}

std::string FileName(const std::string& set, int i) {
    static const char* const kSuffix[] = {".1a", ".2a", ".3b", ".4b", ".5c", ".6c"};
    return set + kSuffix[i % 6];
}

void AppendRomLine(std::string& out, const std::string& name, const std::string& crc) {
    out += name;
    // Names are padded to a column, as the emulator does; the front end folds the blanks.
    out.append(name.size() < 14 ? 16 - name.size() : 2, ' ');
    out += crc;
    out += '\n';
}

const DemoSet* Find(const char* set) {
    for (const auto& s : kDemoSets)
        if (std::string(s.set) == set)
            return &s;
    return nullptr;
}

std::string DemoList() {
    std::string out = "KiVo stand-in 0.1 - supported sets\n";
    for (const DemoSet& s : kDemoSets) {
        out += s.title;
        out += " [";
        out += s.set;
        if (s.parent) {
            out += ",parent:";
            out += s.parent;
        }
        if (s.bios) {
            out += ",BIOS:";
            out += s.bios;
        }
        out += "]\n";
        // A game with a BIOS lists the BIOS file first.
        if (s.bios)
            AppendRomLine(out, std::string(s.bios) + ".bin", CrcOf(s.bios, std::string(s.bios) + ".bin"));
        for (int i = 0; i < s.files; ++i)
            AppendRomLine(out, FileName(s.set, i), CrcOf(s.set, FileName(s.set, i)));
        // A clone shares the rest of its parent's files.
        if (const DemoSet* p = s.parent ? Find(s.parent) : nullptr) {
            for (int i = s.files; i < p->files; ++i)
                AppendRomLine(out, FileName(p->set, i), CrcOf(p->set, FileName(p->set, i)));
        }
        out += '\r';
    }
    return out;
}

bool WriteAllOut(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

int RunListSets() {
    // Tests and the demo feed any output, broken ones included, through this file.
    if (auto custom = ReadWholeFile(StandInDirectory() + "standin-sets.txt"))
        return WriteAllOut(*custom) ? 0 : 1;
    return WriteAllOut(DemoList()) ? 0 : 1;
}
