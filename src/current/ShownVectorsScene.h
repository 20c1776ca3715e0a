#pragma once
// The shown vectors, planes and labels of the current molecule in the picture: the
// additions that take their style from the current scheme, the drawn geometry of a
// vector, the scene figures, and the plain-text form that the dialog "Add custom
// vectors and planes" shows and edits.
//
// Text form, one object a line (vectors, planes, labels; first of ConstantShownVectors,
// then of ShownVectors):
//   Vector   x1   y1   z1   x2   y2   z2   Single   "caption"   Width  w   PLength  l
//     PWidth p   CAmbR   r ...   CShin   s   Transparent   LPos   f   LHeight   h
//   Plane      twelve corner coordinates [    Transp|Solid   CAmbR   r ... CShin  s]
//   Label      x   y   z   size   "text"
// Words are split at blanks (a caption with blanks becomes several words and the line
// is then read as a plain vector); "//" starts a comment.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "render/declarationsforbitmap.h"
#include "results/shownvectors_data.h"

namespace qm {

// Material conversions between the model and the renderer.
tSurface ToSurface(const TShownSurface& surf);
TShownSurface FromSurface(const tSurface& surf);

// A standard-style vtcustom vector with one arrow; with k = |AxesLabelsFont height| x
// 0.003 the caption sits at 2k + 1 with size k and disc 0.5.
TShownVector& AddLabeledSimpleCustomVector(TShownVectors& list, const TVect& pos1, const TVect& vect,
                                           std::string_view caption);
// An own-style vector with one arrow, width 0.036, arrow size 0.12 in the scheme's
// vtcustom surface, the caption at 1.2 with fixed size 0.5 and disc 1.0.
TShownVector& AddStandCustomVectorWithLabel(TShownVectors& list, const TVect& pos1, const TVect& pos2,
                                            std::string_view caption);
TShownVector& AddStandCustomVector(TShownVectors& list, const TVect& pos1, const TVect& pos2);
// A plane of type 0 with the opaque surface made from col (ambient col).
TShownPlane& AddCustomPlane1(TShownVectors& list, const TVect& pos1, const TVect& pos2, const TVect& pos3,
                             const TVect& pos4, bool standardstyle, const fColor& col);
// An own-style plane in the scheme's symmetry-plane colour and transparency.
TShownPlane& AddCustomNonStPlane(TShownVectors& list, const TVect& pos1, const TVect& pos2, const TVect& pos3,
                                 const TVect& pos4);

// The drawn end points of vector vectnum (a standard-style vector scaled by its style's
// length, relative to the list's FCurMolSize where the style says so, and centred on
// pos1 when both-sided; an own-style vector as made),
// and the shaft radius, arrow-head radius and arrow-head length.
void GetVectorCoords(const TShownVectors& list, std::int32_t vectnum, TVect& pos1, TVect& pos2);
void GetVectorCoordsAndWidths(const TShownVectors& list, std::int32_t vectnum, TVect& pos1, TVect& pos2,
                              double& cwid, double& pwid, double& plen);
// The surface a vector is drawn with.
tSurface VectorDrawnSurface(const TShownVector& v);

// Adds the list's figures to the scene (FCurMolSize := GetCurMolSize first).
void GenerateShownVectorsOf(TShownVectors& list);

// The text form of ConstantShownVectors followed by that of ShownVectors.
std::vector<std::string> GetText();
// Clears the list and reads the text into it. Raises for the first bad line (its number
// in the message); the objects of the lines before it stay.
void UpdateFromText(TShownVectors& list, std::span<const std::string> lines);

// Installs the scene, clearing and copying hooks of the two lists and the caption font
// of new vectors (called by InitCurrentMolecule).
void InstallShownVectorsHooks();

}  // namespace qm
