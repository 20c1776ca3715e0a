#pragma once
// Helpers of the structure-file tests: the fixture with every reader installed, files
// loaded as the program opens them, and what Open Babel reads from a file.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "molecule/chemdata_possiblebonds.h"
#include "molecule/obabel_support.h"
#include "readers/register_readers.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/reader_fixtures.h"
#include "support/test_env.h"

namespace qm::test {

// Every reader installed, no hints, the isotope masses and the bond table read.
class StructFilesTest : public ReaderTest<RegisterAllReaders> {
protected:
    void SetUp() override {
        ReaderTest<RegisterAllReaders>::SetUp();
        LoadAndPrepareBondsData();
    }
};

inline std::filesystem::path StructFixture(const std::string& name) { return TestData("structfiles/" + name); }

// The store of a fixture loaded through the dispatch with its kind detected.
inline TResultData LoadStructFixture(const std::string& name) {
    TResultData store;
    std::string error;
    EXPECT_TRUE(LoadFileIntoStore(store, StructFixture(name), jftUnknown, error)) << name << ": " << error;
    return store;
}

// A text's lines as a line list (lines split at LF).
inline TParserList TextLines(const std::string& text) {
    TParserList list;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) list.Add(line);
    return list;
}

// The lines of a list, to edit into variants of a fixture.
inline std::vector<std::string> AllLines(const TParserList& list) {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < list.Count(); ++i) out.emplace_back(list.AnsiLine(i));
    return out;
}

// What Open Babel reads from a file: elements and coordinates (from its XYZ output) and
// the bonds of its MDL V2000 output (1-based atoms and orders, Kekulé form).
struct TObabelMolecule {
    std::vector<std::string> symbols;
    std::vector<TVect> positions;
    struct TBond {
        int atom1 = 0;
        int atom2 = 0;
        int order = 0;
    };
    std::vector<TBond> bonds;
};

// `informat` names Open Babel's input format when the extension does not.
inline TObabelMolecule ObabelRead(const std::filesystem::path& file, const std::string& informat = "") {
    TObabelMolecule mol;
    std::string xyz, mdl;
    QStringList input{QString::fromStdString(file.string())};
    if (!informat.empty()) input.prepend(QString::fromStdString("-i" + informat));
    if (!RunObabel("obabel", input + QStringList{"-oxyz"}, xyz) || !RunObabel("obabel", input + QStringList{"-omol"}, mdl))
        return mol;
    const TParserList x = TextLines(xyz);
    for (std::int32_t i = 2; i < x.Count(); ++i) {
        const std::vector<std::string> w = WordsOf(x.AnsiLine(i));
        if (w.size() < 4) continue;
        mol.symbols.push_back(w[0]);
        mol.positions.push_back({std::stod(w[1]), std::stod(w[2]), std::stod(w[3])});
    }
    const TParserList m = TextLines(mdl);
    const std::int32_t atoms = std::stoi(std::string(m.AnsiLine(3).substr(0, 3)));
    const std::int32_t bonds = std::stoi(std::string(m.AnsiLine(3).substr(3, 3)));
    for (std::int32_t i = 0; i < bonds; ++i) {
        const std::string_view line = m.AnsiLine(4 + atoms + i);
        mol.bonds.push_back({std::stoi(std::string(line.substr(0, 3))), std::stoi(std::string(line.substr(3, 3))),
                             std::stoi(std::string(line.substr(6, 3)))});
    }
    return mol;
}

}  // namespace qm::test
