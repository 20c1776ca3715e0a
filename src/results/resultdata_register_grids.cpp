// The readers of the grid files in the loading dispatch.
#include "results/resultdata_cubes.h"
#include "results/resultdata_load.h"

namespace qm {

void RegisterGridFileReaders() {
    TLoadReaders cubes;
    cubes.store = [](TResultData& store, const TParserList& list) { store.AddCubesFromList(list); };
    SetLoadReaders(jftCube, std::move(cubes));
    TLoadReaders tape41;
    tape41.store = [](TResultData& store, const TParserList& list) { store.AddTape41CubesFromList(list); };
    SetLoadReaders(jftt41cube, std::move(tape41));
}

}  // namespace qm
