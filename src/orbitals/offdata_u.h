#pragma once
// TOffData: a polygon mesh (a solvent cavity or a model surface) with one normal per
// vertex and a centre vertex per face of three or more corners, so that any polygon can
// be fan-triangulated from its centre. Every step geometry may carry one.
//
// This unit holds the model: construction, sizing, copying and clearing; the OFF text
// reader is in the grid library (orbitals/grids/offdata_read.h).
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/arrays.h"

namespace qm {

// Corners a face can have.
inline constexpr std::int32_t MaxOffFaceVerts = 8;

struct TOffFace {
    std::int32_t vertcount = 0;
    std::array<std::int32_t, MaxOffFaceVerts> vertnums{};  // 0-based vertex indices
    bool hascentvert = false;
    std::int32_t centvertnum = 0;  // index of the face's centre vertex

    friend bool operator==(const TOffFace&, const TOffFace&) = default;
};

class TOffData {
public:
    // Count := n and the face array resized (new records zero). A negative n raises
    // "NewCount=".
    void SetFacesCount(std::int32_t n);
    // No vertices, normals or faces; the flags cleared.
    void Clear();
    bool IsEmpty() const noexcept { return FVertices.Count() == 0 && FFacesCount == 0; }

    TVectsArray FVertices;
    TVectsArray FNormals;
    std::int32_t FFacesCount = 0;
    std::vector<TOffFace> FFaces;
    bool FSignificantReadError = false;
    bool FHasPlanes = false;
};

}  // namespace qm
