// The readers of the result data's own kinds in the loading dispatch.
#include "results/resultdata_load.h"

namespace qm {

void RegisterResultDataReaders() {
    TLoadReaders qhd;
    qhd.store = [](TResultData& store, const TParserList& list) { store.AddQHDFile(list); };
    SetLoadReaders(jftQuillomarData, std::move(qhd));
    TLoadReaders multxyz;
    multxyz.store = [](TResultData& store, const TParserList& list) { store.AddMultXYZFromList(list, true); };
    SetLoadReaders(jftMultyStructXYZ, std::move(multxyz));
    TLoadReaders inputs;
    inputs.store = [](TResultData& store, const TParserList& list) { store.AddStandInpFromList(list); };
    SetLoadReaders(jftStandInp, std::move(inputs));
}

}  // namespace qm
