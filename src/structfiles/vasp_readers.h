#pragma once
// The VASP readers: structure files (POSCAR, CONTCAR), the OUTCAR text with its ionic
// steps, cells, energies and vibrational modes, vasprun.xml with its start, final and
// intermediate structures, and the multi-structure XDATCAR and movie files.
//
// Coordinates are Cartesian angstrom; energies are stored in hartree (the electronvolt
// values divided by cEVPerHartree). Every geometry that comes with three lattice vectors
// keeps them as its cell.
//
// A missing marker ends a reader quietly (the dispatch then drops the empty job); a
// number that must convert and does not raises EConvertError, a word that is not there
// the list error, and an element symbol that names no element "Invalid atom name (...)."
// (vasprun.xml excepted: such a symbol gives a dummy atom): the opening of the file ends
// with that message, the jobs added before staying in the store.
#include <cstdint>

#include "foundation/geometry.h"
#include "results/parserlist_u.h"

namespace qm {

class TJobData;
class TResultData;

// Electronvolts per hartree, as the VASP readers convert.
inline constexpr double cEVPerHartree = 27.2114214632408;

// The names the readers give.
inline constexpr const char* cVaspPoscarJobName = "VASP poscar file";
inline constexpr const char* cXDatCarStoreName = "XDATCAR multiple structures";
inline constexpr const char* cXDatCarJobPrefix = "Direct configuration=";
inline constexpr const char* cVaspMovieJobPrefix = "Step ";

// The factor of a universal scale line: a positive value is the factor itself, a
// negative one the volume of the cell, which gives the factor (|scale| / V)^(1/3) with V
// the volume of the unscaled lattice (a cell without volume keeps the factor 1).
double VaspScaleFactor(double scale, const TLatticeVects& unscaled) noexcept;

// POSCAR or CONTCAR (VASP 5 with an element line, or VASP 4 with the elements as the
// first words of the title): one job "VASP poscar file" with the structure and its cell.
// The scale factor applies to the lattice and to Cartesian positions alike.
void ReadFromVaspCarList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// OUTCAR: one configuration per "POSITION ... TOTAL-FORCE" table (a single point, or one
// step per ionic step), each with its cell and free energy, and the modes of the
// dynamical matrix (an imaginary mode, "f/i=", with a negative wavenumber).
void ReadFromVaspOutList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// vasprun.xml: the "initialpos" structure as the start geometry, "finalpos" as the final
// one, the structures between them as the steps of an optimisation; a file without
// either name and with one structure gives a single point "<structure>". Energies are
// not read from this file.
void ReadFromVaspXMLList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// XDATCAR: one job per "Direct configuration=" block, named by it, with the header's
// cell; the store is named "XDATCAR multiple structures".
void AddVaspXDatCarMultXYZFromList(TResultData& store, const TParserList& list);

// Movie file (.vasp): one job "Step n" per structure, without cells.
void ReadFromVaspMovieList(TResultData& store, const TParserList& list);

}  // namespace qm
