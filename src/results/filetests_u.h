#pragma once
// Content tests by which a file is recognised when its name does not decide.
//
// Most tests look at the head of a file (see GetFileHead in filetypes_u.h) for marker
// lines of one program at fixed 1-based columns within fixed line windows; markers are
// case-sensitive unless a test says otherwise. A few tests look at the shape of the
// first lines. Every head test is false for an empty head; a window is clamped to the
// head.
//
// Two tests read the file itself, line by line from its start through a bounded buffer
// (files of any size, UTF-16 files with a byte-order mark converted): a read error makes
// them false, a file that cannot be opened raises EFOpenError.
//
// Predicates used below:
// - a word is a maximal run of characters above blank (code 32);
// - a text "can be a number" when it holds a digit and otherwise only blanks, digits,
//   "+", "-", "D", "E", "d", "e", "." and ",";
// - an "integer word" holds a digit and, blanks aside, only digits and a "-" before the
//   first digit;
// - an "element symbol" is a text that, lower-cased, trimmed and cut before its first
//   digit, is one of the element symbols (the dummy atom "X" included).
#include <filesystem>

#include "results/parserlist_u.h"

namespace qm {

// ---------------------------------------------------------------------------------------
// Marker tests over a head.

// "Entering Link", "Entering Gaussian", "This is part of the Gaussian",
// "This  work  is  based  on the Gaussian" or "This is the Gaussian" at column 2 on any
// line. Also used on a whole loaded text to tell Gaussian from GAMESS.
bool FileIsGaussian(const TParserList& head);
// "Entering Gaussian System" at column 1: xtb driven through Gaussian's external
// interface writes Gaussian's banner one column to the left.
bool FileIsxtbGauss(const TParserList& head);
// "GAMESS-UK" at column 7.
bool FileIsGamessUK(const TParserList& head);
// The GAMESS and Firefly banners; else the first "GAMESS" of the head when it is not a
// folder in a path (the character after it is not "\"); else, without any "GAMESS", the
// parallel Firefly line "Grand Master is running on host" at column 20.
bool FileIsGamess(const TParserList& head);
// "Priroda" or "PRIRODA" anywhere.
bool FileIsPriroda(const TParserList& head);
// "PASSWORD  BASI " or "NUMBER OF INDEPENDENT DISTANCES =" anywhere.
bool FileIsKCED(const TParserList& head);
// ADF, DIRAC and AMS banners, "Amsterdam Density Functional", an echoed input with a
// title, or the AMS parallel-run table.
bool FileIsADFOutput(const TParserList& head);
bool FileIsNWChemOutput(const TParserList& head);
// " $DATA" at column 1 of lines 0..3.
bool FileIsGamPunch(const TParserList& head);
// "Jaguar version" at column 6.
bool FileIsJaguarOutput(const TParserList& head);
bool FileIsMolproOutput(const TParserList& head);
bool FileIsDaltonOutput(const TParserList& head);
bool FileIsOrcaOutput(const TParserList& head);
bool FileIsTurbomoleOutput(const TParserList& head);
// "Welcome to Q-Chem" at column 19, "Q-Chem Developers:" at column 2, or the
// copyright holder "Q-Chem, Inc." anywhere.
bool FileIsQChemOutput(const TParserList& head);
// "TITL" and "CELL" at column 1, both within lines 0..2.
bool FileIsShellxOutput(const TParserList& head);
bool FileIsCrystalOutput(const TParserList& head);
// "CFOUR" at column 8.
bool FileIsCfourOutput(const TParserList& head);
// "vasp" at column 2 of lines 0..3.
bool FileIsVaspOutput(const TParserList& head);
// "vasp" anywhere in lines 0..10.
bool FileIsVaspxml(const TParserList& head);
// "COORD" at column 1 of lines 0..5.
bool FileIsMoldrawMol(const TParserList& head);
// "BEGIN" at column 8 of lines 0..8.
bool FileIsMDL3000Mol(const TParserList& head);
// The coordinates header of a Gaussian frequency text at column 2 of lines 0..5.
bool FileIsGaussFreqChk(const TParserList& head);
// "Direct configuration=" at column 1 of lines 0..50.
bool fileIsXDatCar(const TParserList& head);
// The Molcas banners, or the first line of the OpenMolcas driver ("This run of MOLCAS",
// "This copy of MOLCAS" at column 4), within lines 0..10.
bool FileIsMolcasOutput(const TParserList& head);
bool FileIsPSIOutput(const TParserList& head);
// "Quantum ESPRESSO" at column 46 of lines 0..14.
bool FileIsQEspressoOutput(const TParserList& head);
// "PARTICLE COORDINATES FOR $DATA GROUP" anywhere.
bool TrjFileIsGamessTrj(const TParserList& head);
// The framed "x T B" line of the xtb banner, its left bar at column 6.
bool FileIsxtbOutput(const TParserList& head);

// ---------------------------------------------------------------------------------------
// Shape tests over a head.

// A line whose trimmed, lower-cased text is "[molden format]" and a later line whose
// trimmed, lower-cased text contains "[atoms]".
bool FileIsMoldenFile(const TParserList& head);
// A POSCAR: at least 6 lines; k, the first line from line 5 on beginning with "direct" or
// "cart" (any letter case), exists; line 1 holds exactly one ".", lines 2..4 three each,
// line 5 none and line k + 1 three.
bool FileIsVaspCar(const TParserList& head);
// Some line of lines 0..20 has more than 7 words; words 1..3 (0-based) can be numbers,
// word 4 is an element symbol, words 5..7 are integer words.
bool FileIsMDLMol(const TParserList& head);
// The first of lines 1..2 that contains ":" has exactly two words, and the line after it
// has exactly four words that can be numbers.
bool XYZfileisMultyStructEmpire(const TParserList& head);
// The head of an xtb optimisation log: an atom count n on line 0, a digit on line 1,
// then element-and-coordinates lines from line 2 to the smallest of the last line,
// line n + 1 and line 22.
bool FileIsxtbMultXYZ(const TParserList& head);

// ---------------------------------------------------------------------------------------
// Tests that read the file.

// Several structures of coordinate lines: a coordinate line has 3 or 4 number words and
// one word more, the first an element symbol (atomic number 0..105), or has 4 number
// words and exactly three "." characters. Coordinate lines (with blank lines among them)
// form blocks; a block's size is the number of lines from its first to its last
// coordinate line, so blank lines after a structure never count. Two consecutive blocks
// of equal size, or a third block, make the file a multi-structure file. A line
// containing "[molden format]" (any letter case) makes the test false at once.
bool XYZfileisMultyStruct(const std::filesystem::path& filename);
// Turbomole's multi-structure XYZ: one word on line 0, "Energy =" at columns 2..9 of
// line 1 whose last word can be a number, and line 2 of exactly eight words and seven
// "." characters.
bool XYZfileisMultyStructTurbomole(const std::filesystem::path& filename);

}  // namespace qm
