#pragma once
// Reading an OFF (Object File Format) polygon mesh into a TOffData: the vertices, the
// faces as vertex-index lists with a centre vertex appended for every face of three or
// more corners, and one normal per vertex (the mean of the normals of its faces, turned
// away from the model's centre) when every face is at least a triangle and some face is
// one.
//
// The text: an optional first line "OFF", the count line (vertices, faces, edges), one
// line per vertex (x, y, z), then one line per face (corner count, then the 0-based
// vertex numbers). OpenSCAD's "OFF nv nf ne" on one line is read too.
#include <filesystem>

#include "orbitals/offdata_u.h"
#include "results/parserlist_u.h"

namespace qm {

// Appends what the text holds (meant for a fresh object). A text that is not such a
// mesh sets FSignificantReadError and keeps what was read up to the fault: no count
// line, no vertices, a vertex or face line that does not read, a face of more than eight
// corners or one naming a vertex that does not exist, faces the text does not hold.
void LoadFromList(TOffData& mesh, const TParserList& list);
// The same from a file; a file that cannot be opened raises the loader's file error.
void LoadFromFile(TOffData& mesh, const std::filesystem::path& filename);

}  // namespace qm
