// The vectors, planes and labels of the current geometry.
#include "current/CurShownVectors.h"

namespace qm {

TShownVectors ShownVectors;
TShownVectors ConstantShownVectors;

}  // namespace qm
