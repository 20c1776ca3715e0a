#pragma once
// Fixtures written from the layouts of formats no program at hand writes: each says so.
namespace qm::test {

// Written from the layout of the program's MFJ writer (no MOBCAL file was at hand).
inline const char* const kMfjThree =
    "C2H4\n3\n2\nang\ncalc\n-1.0000\n"
    "    0.0000000    0.0000000    0.0000000   12   -0.50000\n"
    "    1.3300000    0.0000000    0.0000000   16    0.25000\n2\n"
    "    0.0000000    0.0000000    0.1000000   12   -0.50000\n"
    "    1.3300000    0.0000000    0.1000000   16\n2\n"
    "    0.0000000    0.0000000    0.2000000    1   -0.50000\n"
    "    1.3300000    0.0000000    0.2000000   12    0.25000\n2\n";

// Written from the layout Turbomole's multi-structure XYZ test expects (no such file was
// at hand): atom count, caption, atom lines of eight words.
inline const char* const kTurbomoleMultXyz =
    "2\n Energy =   -1.1700000000\nH  0.000000  0.000000  0.000000  0.001  0.002  0.003  1.0\n"
    "H  0.000000  0.000000  0.740000  0.001  0.002  0.003  1.0\n"
    "2\n Energy =   -1.1600000000\nH  0.000000  0.000000  0.000000  0.001  0.002  0.003  1.0\n"
    "H  0.000000  0.000000  0.800000  0.001  0.002  0.003  1.0\n";

// Written from the layout of EMPIRE's multi-structure XYZ text (no EMPIRE file was at
// hand): count, caption with ":", atom lines with an optional fifth column.
inline const char* const kEmpire =
    "3\nEnergy: -11.5\n8   0.000000   0.000000   0.117000\n1   0.000000   0.757000  -0.468000\n"
    "1   0.000000  -0.757000  -0.468000\n"
    "3\nEnergy: -11.45\n8   0.000000   0.000000   0.118000\n1   0.000000   0.758000  -0.469000\n"
    "1   0.000000  -0.758000  -0.469000\n"
    "3\nEnergy: -11.4\n8   0.000000   0.000000   0.120000  -0.80\n1   0.000000   0.760000  -0.470000   0.40\n"
    "1   0.000000  -0.760000  -0.470000   0.40\n";

}  // namespace qm::test
