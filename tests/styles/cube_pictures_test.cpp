// Pictures of a store's cube jobs: the file names, one isosurface asked of the grid
// library per cube job with the caller's isovalue and sign choice, and the pictures
// written at the requested size.
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "current/JobGeometry.h"
#include "current/Molecules.h"
#include "molecule/chemdata_possiblebonds.h"
#include "render/SchemeProps_u.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "results/resultdata_cubes.h"
#include "results/resultdata_store.h"
#include "styles/cubepictures_u.h"
#include "support/reader_fixtures.h"
#include "support/test_env.h"

namespace qm {
namespace {

TEST(CubePictures, FileNames) {
    TSurfGeometry grid;
    EXPECT_EQ(CubePictureFileName("/tmp/pic_", grid, 3, true, true), "/tmp/pic_03.jpg");
    EXPECT_EQ(CubePictureFileName("/tmp/pic_", grid, 12, true, false), "/tmp/pic_12.bmp");
    grid.FHasMONum = true;
    grid.FMONum = 4;
    EXPECT_EQ(CubePictureFileName("a", grid, 0, true, true), "aMO05A.jpg");
    grid.FMOIsBeta = true;
    grid.FMONum = 122;
    EXPECT_EQ(CubePictureFileName("a", grid, 0, true, true), "aMO123B.jpg");
    // Without orbital numbers in the names, the position.
    EXPECT_EQ(CubePictureFileName("a", grid, 1, false, true), "a01.jpg");
}

TEST(CubePictures, OnePicturePerGridWithItsSurface) {
    // The program's start-up of the picture.
    LoadAndPrepareBondsData();
    InitCurrentMolecule();
    ReadSchemes();
    ImageWidth = 320;
    ImageHeight = 240;
    PrepareFormalBitmap(320, 240);
    InitShowPutingArrays();

    RegisterGridFileReaders();
    TResultData store;
    const TParserList list = test::LoadFixture("gridfiles/multi_orbitals.cube");
    store.AddCubesFromList(list);
    store.AddNewJob();  // a job without grid gets no picture
    ASSERT_EQ(store.CubeJobs().size(), 2u);
    ApplyMainGeometry(store.Job(0), 0);

    struct Call {
        const TSurfGeometry* grid;
        double isovalue;
        bool doublesigned;
    };
    std::vector<Call> calls;
    const TCubeSurfaceGenerator before = SetCubeSurfaceGenerator(
        [&calls](const TSurfGeometry& grid, double isovalue, bool doublesigned) {
            calls.push_back({&grid, isovalue, doublesigned});
        });
    test::TempDir dir;
    const std::string prefix = (dir / "water_").string();
    const std::vector<std::filesystem::path> files =
        SaveAllCubesToImages(store, prefix, 0.02, true, true, 200, 150, false, true, false);
    SetCubeSurfaceGenerator(before);

    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], prefix + "MO10A.jpg");
    EXPECT_EQ(files[1], prefix + "MO11A.jpg");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].grid, &store.Job(0).MainGeometry());
    EXPECT_EQ(calls[1].grid, &store.Job(1).MainGeometry());
    EXPECT_DOUBLE_EQ(calls[1].isovalue, 0.02);
    EXPECT_TRUE(calls[1].doublesigned);
    for (const auto& f : files) {
        const QImage image(QString::fromStdString(f.string()));
        ASSERT_FALSE(image.isNull()) << f;
        EXPECT_EQ(image.width(), 200);
        EXPECT_EQ(image.height(), 150);
    }
}

}  // namespace
}  // namespace qm
