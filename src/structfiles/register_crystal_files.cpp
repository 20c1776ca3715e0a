#include "structfiles/register_crystal_files.h"

#include "results/resultdata_load.h"
#include "structfiles/cif_reader.h"
#include "structfiles/crystal_cell_file.h"
#include "structfiles/shelx_reader.h"
#include "structfiles/vasp_readers.h"

namespace qm {

void RegisterCrystalFileReaders() {
    SetJobReader(jftCIF, ReadFromCIFList);
    SetJobReader(jftShellxOut, ReadFromShellxOutList);
    SetJobReader(jftCrystalCell, ReadCrystCellFromList);
    SetJobReader(jftVaspCar, ReadFromVaspCarList);
    SetJobReader(jftVaspOut, ReadFromVaspOutList);
    SetJobReader(jftVaspXML, ReadFromVaspXMLList);
    SetLoadReaders(jftVaspXDatCar, TLoadReaders{{}, AddVaspXDatCarMultXYZFromList, {}});
    SetLoadReaders(jftVaspMovie, TLoadReaders{{}, ReadFromVaspMovieList, {}});
}

}  // namespace qm
