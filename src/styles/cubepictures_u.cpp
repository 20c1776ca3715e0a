// Pictures of the isosurfaces of a store's cube jobs.
#include "styles/cubepictures_u.h"

#include <cstdio>

#include "current/SceneGeneration.h"
#include "orbitals/grids/isosurface.h"
#include "styles/savepicture_u.h"

namespace qm {

namespace {

// The grid library's extraction into the current molecule's mesh store, lit, with the
// style's lobe colours.
void ExtractSurface(const TSurfGeometry& grid, double isovalue, bool doublesigned) {
    GenerateSurface(grid, isovalue, nullptr, false, 0, 0, true, doublesigned);
}

// The generator lives in a function-local static, built on the first call, so it is ready
// whichever code asks first. The reference lets SetCubeSurfaceGenerator replace it in place.
TCubeSurfaceGenerator& Generator() {
    static TCubeSurfaceGenerator generator = &ExtractSurface;
    return generator;
}

// Pads to at least two digits and never cuts: 7 gives "07", 123 gives "123". The longest 32-bit
// value takes 11 characters and the terminator, so 16 bytes suffice.
std::string TwoDigits(std::int32_t n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

}  // namespace

TCubeSurfaceGenerator SetCubeSurfaceGenerator(TCubeSurfaceGenerator generator) {
    // The old function is moved out first; the next line fills the slot in either case, so
    // SaveAllCubesToImages does not meet an empty generator.
    TCubeSurfaceGenerator old = std::move(Generator());
    Generator() = generator ? std::move(generator) : TCubeSurfaceGenerator(&ExtractSurface);
    return old;
}

std::string CubePictureFileName(const std::string& filename, const TSurfGeometry& grid, std::int32_t position,
                                bool orbnumsinfilenames, bool savejpg) {
    std::string name = filename;
    // For example "pic" with FMONum 4, beta and JPEG gives "picMO05B.jpg"; without an orbital
    // number, position 0 as a bitmap gives "pic00.bmp".
    if (orbnumsinfilenames && grid.FHasMONum)
        name += "MO" + TwoDigits(grid.FMONum + 1) + (grid.FMOIsBeta ? "B" : "A");
    else
        name += TwoDigits(position);
    return name + (savejpg ? ".jpg" : ".bmp");
}

std::vector<std::filesystem::path> SaveAllCubesToImages(const TResultData& store, const std::string& filename,
                                                        double isovalue, bool bothsigned, bool orbnumsinfilenames,
                                                        std::int32_t scwidth, std::int32_t scheight, bool /*savemet*/,
                                                        bool savejpg, bool saveantial) {
    std::vector<std::filesystem::path> written;
    const std::vector<const TJobData*> jobs = store.CubeJobs();
    TPictureSaveParams params;
    params.width = scwidth;
    params.height = scheight;
    params.formalwidth = scwidth;
    params.formalheight = scheight;
    params.antialias = saveantial;
    // Cropping is on by default in TPictureSaveParams; it is switched off so that every picture
    // keeps the requested size.
    params.crop = false;
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        // The cast is unchecked: it relies on CubeJobs listing only jobs whose main geometry is a
        // TSurfGeometry.
        const auto& grid = static_cast<const TSurfGeometry&>(jobs[k]->MainGeometry());
        // The surface has to be in the mesh store before GenerateScene builds the scene from it.
        if (const TCubeSurfaceGenerator& generate = Generator()) generate(grid, isovalue, bothsigned);
        GenerateScene();
        const std::string name =
            CubePictureFileName(filename, grid, static_cast<std::int32_t>(k), orbnumsinfilenames, savejpg);
        // SavePictureFile draws the screen picture again itself, also on failure, so leaving the
        // loop here needs no clean-up.
        if (!SavePictureFile(savejpg ? TPictureFormat::Jpeg : TPictureFormat::Bitmap, name, params)) break;
        written.emplace_back(name);
    }
    return written;
}

}  // namespace qm
