// Outputs cut off anywhere (a computation that died, a copy that stopped) open without
// harm: whatever the reader keeps is shown as a tree whose every node can be chosen.
#include <QTreeWidgetItem>

#include <string>

#include "current/Molecules.h"
#include "explorer_fixture.h"

namespace qm::test {
namespace {

TEST_F(DataExplorerTest, OutputsCutOffAnywhereOpenAndEveryNodeCanBeChosen) {
    const TempDir dir;
    const char* samples[] = {"gaussian/steps_dvb_gopt.out", "gaussian/scan_dvb_relaxed.log",
                             "gaussian/freq_dvb_raman.out", "gaussian/steps_water_cis.log",
                             "gaussian/props_water_pcm.log"};
    int opened = 0;
    for (const char* sample : samples) {
        const std::string whole = ReadFile(TestData(sample));
        ASSERT_FALSE(whole.empty()) << sample;
        // Cuts at fixed fractions of the file, most of them inside a line.
        for (const double fraction : {0.03, 0.17, 0.31, 0.5, 0.66, 0.79, 0.9, 0.97, 0.995}) {
            const auto cut = static_cast<std::size_t>(static_cast<double>(whole.size()) * fraction);
            const auto path = dir / ("cut_" + std::to_string(cut) + ".log");
            WriteFile(path, whole.substr(0, cut));
            const std::string where = std::string(sample) + " cut at " + std::to_string(cut);
            if (!form->OpenFile(path.string(), jftUnknown, 0)) continue;
            QApplication::processEvents();
            ++opened;
            for (QTreeWidgetItem* item : tree->FlatNodes()) {
                Tree().setCurrentItem(item);
                QApplication::processEvents();
                ASSERT_GE(AtomsCount, 0) << where;
                ASSERT_LE(AtomsCount, 1000) << where;
            }
            Run(30);  // animations of a chosen mode or step run a few frames
        }
    }
    // Most cuts keep something to show.
    EXPECT_GT(opened, 20);
}

}  // namespace
}  // namespace qm::test
