#pragma once
// Small ORCA outputs written from the reader's column layout (the places where ORCA 6
// prints its markers and numbers), for the cases the real samples do not show: a water
// molecule with the sections a test needs.
#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "results/parserlist_u.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qm::test::orca {

using Lines = std::vector<std::string>;

// `text` starting at column `column` (1-based).
inline std::string Col(int column, std::string_view text) { return std::string(column - 1, ' ') + std::string(text); }

// printf into a string.
inline std::string Fmt(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// Texts placed at columns of one line.
inline std::string Place(std::initializer_list<std::pair<int, std::string>> parts) {
    std::string line;
    for (const auto& [column, text] : parts) {
        if (line.size() < static_cast<std::size_t>(column - 1)) line.resize(static_cast<std::size_t>(column - 1), ' ');
        line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    }
    return line;
}

inline void Add(Lines& lines, const Lines& more) { lines.insert(lines.end(), more.begin(), more.end()); }

// The job-type banner (the marker at its column).
inline Lines Banner(int column, std::string_view marker) {
    return {"", Col(column - 2, "* " + std::string(marker) + " *"), ""};
}

struct Atom {
    std::string symbol;
    double x, y, z;
};
inline const std::vector<Atom>& Water() {
    static const std::vector<Atom> atoms{{"O", 0.0, 0.0, 0.119262}, {"H", 0.0, 0.763239, -0.477047},
                                         {"H", 0.0, -0.763239, -0.477047}};
    return atoms;
}

// A coordinate block: layout 1 puts the point of x at column 11 ("  O      0.000000" as
// ORCA 6 prints it), layout 0 at column 10. `shift` is added to every z.
inline Lines Coordinates(const std::vector<Atom>& atoms = Water(), int layout = 1, double shift = 0) {
    Lines lines{"---------------------------------", "CARTESIAN COORDINATES (ANGSTROEM)",
                "---------------------------------"};
    for (const Atom& a : atoms)
        lines.push_back(Fmt(layout == 1 ? "  %-2s%13.6f%12.6f%12.6f" : "  %-2s%12.6f%12.6f%12.6f",
                            a.symbol.c_str(), a.x, a.y, a.z + shift));
    lines.push_back("");
    return lines;
}

inline Lines FinalEnergy(double energy) { return {Fmt("FINAL SINGLE POINT ENERGY %23.12f", energy), ""}; }

// The general settings with the charge and multiplicity, in the SCF settings.
inline Lines ScfSettings(int charge, int multiplicity, bool hamiltonian = true) {
    Lines lines{"------------", "SCF SETTINGS", "------------"};
    if (hamiltonian) Add(lines, {"Hamiltonian:", " Ab initio Hamiltonian  Method          .... Hartree-Fock(GTOs)", ""});
    Add(lines, {"General Settings:", " Integral files         IntName         .... water",
                Fmt(" Total Charge           Charge          .... %4d", charge),
                Fmt(" Multiplicity           Mult            .... %4d", multiplicity),
                " Number of Electrons    NEL             ....   10",
                " Nuclear Repulsion      ENuc            ....      9.1681932964 Eh", ""});
    return lines;
}

// "JOB NUMBER" at column 36: a marker that cuts a file into jobs.
inline Lines JobNumber(int n) { return {Col(24, Fmt("$$$$$$$$$$$ JOB NUMBER %2d $$$$$$$$$$$", n)), ""}; }

// A single point of water with `body` after its coordinates.
inline Lines SinglePoint(const Lines& body, const std::vector<Atom>& atoms = Water()) {
    Lines lines = Banner(26, "Single Point Calculation");
    Add(lines, Coordinates(atoms));
    Add(lines, body);
    return lines;
}

inline TParserList ToList(const Lines& lines) {
    TParserList list;
    for (const std::string& line : lines) list.Add(line);
    return list;
}

// The store after the loading dispatch read the lines as an ORCA output.
inline TResultData ReadOrca(const Lines& lines) {
    const TParserList list = ToList(lines);
    TResultData store;
    AddFromList(store, list, jftOrca, 0, list.Count() - 1);
    return store;
}

}  // namespace qm::test::orca
