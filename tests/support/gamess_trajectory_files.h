#pragma once
// GAMESS trajectory texts for the tests and benchmarks, made from the fixtures of
// tests/data/gamess_traj (written from GAMESS's column layouts by the script there):
// their lines, the lines of their frame markers, and a BOMD file padded to any size.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qm::test {

inline std::vector<std::string> ReadTextLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The 0-based lines holding `marker`.
inline std::vector<std::size_t> MarkerLines(const std::vector<std::string>& lines, const std::string& marker) {
    std::vector<std::size_t> res;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(marker) != std::string::npos) res.push_back(i);
    return res;
}

// A BOMD file of the frames of `bomdlines` (a BOMD text whose tables have `atoms` rows),
// repeated `repeats` times, each frame followed by separator lines so that the file
// holds at least `minbytes` bytes. Returns the number of frames written, -1 when the
// file could not be written whole.
inline std::int64_t WritePaddedBomdFile(const std::filesystem::path& file, const std::vector<std::string>& bomdlines,
                                        std::int32_t atoms, std::int64_t repeats, std::int64_t minbytes) {
    const std::vector<std::size_t> frames = MarkerLines(bomdlines, "CARTESIAN COORDINATES");
    const std::string filler = " " + std::string(75, '-') + "\n";
    const std::int64_t count = static_cast<std::int64_t>(frames.size()) * repeats;
    const std::int64_t perframe = count > 0 ? std::max<std::int64_t>(minbytes / count / static_cast<std::int64_t>(filler.size()) + 1, 0) : 0;
    std::string padding;
    for (std::int64_t k = 0; k < perframe; ++k) padding += filler;
    std::ofstream out(file, std::ios::binary);
    out << "Padded copy of a BOMD trajectory written from GAMESS's column layout (not by GAMESS)\n";
    for (std::int64_t r = 0; r < repeats; ++r)
        for (std::size_t i = 1; i < bomdlines.size(); ++i) {
            out << bomdlines[i] << '\n';
            // After the last row of each table.
            if (std::find(frames.begin(), frames.end(), i >= static_cast<std::size_t>(atoms) ? i - atoms : bomdlines.size()) !=
                frames.end())
                out << padding;
        }
    out.close();
    return out ? count : -1;
}

}  // namespace qm::test
