#pragma once
// The mesh readers: an OFF polygon mesh and an ASCII STL surface, each a job without
// atoms whose main geometry carries the mesh for the scene to draw.
//
// STL coordinates are millimetres of the model: they are divided by the option of
// millimetres per ångström by which the program's own STL export scales a molecule, so
// that such a model reads back at its molecular size. A vertex is read from the three
// numbers after "vertex" (whole numbers too, as OpenSCAD writes them); a vertex line
// without three numbers is passed over, and a facet left with fewer than three vertices
// is dropped. A binary STL file raises EBinaryStl.
#include <string_view>

#include "foundation/qm_exception.h"
#include "results/parserlist_u.h"

namespace qm {

class TJobData;

inline constexpr std::string_view cOffJobName = "OFF file";
inline constexpr std::string_view cStlGeometryName = "STL surface";
inline constexpr std::string_view cBinaryStlMessage =
    "This STL file is binary; only ASCII STL files can be read (admesh --write-ascii-stl converts one).";

class EBinaryStl : public Exception {
public:
    EBinaryStl() : Exception(std::string(cBinaryStlMessage)) {}
};

void ReadFromOffList(TJobData& job, const TParserList& list);
void ReadFromstlList(TJobData& job, const TParserList& list);

}  // namespace qm
