// The check-list choice: the ticked rows after "Ok" (possibly none), nothing after
// "Cancel", and the "+", "-", "*" and "[.]" buttons.
#include <QListWidget>
#include <QPushButton>

#include "app/ui/choosefromanystringlist_u.h"
#include "support/modal_dialogs.h"

namespace qm::test {
namespace {

// The interaction is arranged before GetChosenItems, because that call returns only once the
// dialog is closed. So `interact` has to end by pressing "Ok" or "Cancel", or the test would wait
// on.
std::optional<std::vector<std::int32_t>> Choose(bool alldefault,
                                                const std::function<void(TChooseFromAnyStringListForm&)>& interact) {
    TChooseFromAnyStringListForm& form = ChooseFromAnyStringListForm();
    WhenShown(form, [&form, interact] { interact(form); });
    return form.GetChosenItems({"a", "b", "c", "d", "e", "f"}, "Choose", alldefault);
}

void Tick(TChooseFromAnyStringListForm& f, int row) { f.CheckListBox1->item(row)->setCheckState(Qt::Checked); }

TEST(ChooseFromAnyStringList, OkWithoutTicksGivesAnEmptyListAndCancelNothing) {
    const auto none = Choose(false, [](TChooseFromAnyStringListForm& f) { f.OkButton->click(); });
    // An empty list and no list are different answers, so the presence of a value is checked
    // before its contents.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    // Every row starts ticked here, and "Cancel" still gives nothing.
    EXPECT_FALSE(Choose(true, [](TChooseFromAnyStringListForm& f) { f.CancelButton->click(); }));
    EXPECT_EQ(ChooseFromAnyStringListForm().windowTitle().toStdString(), "Choose");
}

TEST(ChooseFromAnyStringList, ButtonsTickClearInvertAndFillTheInterval) {
    // `alldefault` sets the ticks at the start, `act` changes them before "Ok", and `want` holds
    // the zero-based rows in ascending order.
    struct Case {
        bool alldefault;
        std::function<void(TChooseFromAnyStringListForm&)> act;
        std::vector<std::int32_t> want;
    };
    // The interval button fills the rows between ticks: 2 and 5 give 2, 3, 4, 5. With no tick
    // there is no interval and the list stays empty.
    const std::vector<Case> cases = {
        {true, [](auto&) {}, {0, 1, 2, 3, 4, 5}},
        {false, [](auto& f) { f.SelectAllButton->click(); }, {0, 1, 2, 3, 4, 5}},
        {true, [](auto& f) { f.UnselectAllButton->click(); }, {}},
        {false, [](auto& f) { Tick(f, 1); f.InvertButton->click(); }, {0, 2, 3, 4, 5}},
        {false, [](auto& f) { Tick(f, 2); Tick(f, 5); f.IntervalButton->click(); }, {2, 3, 4, 5}},
        {false, [](auto& f) { f.IntervalButton->click(); }, {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto got = Choose(cases[i].alldefault, [&](TChooseFromAnyStringListForm& f) {
            cases[i].act(f);
            f.OkButton->click();
        });
        ASSERT_TRUE(got) << i;
        EXPECT_EQ(*got, cases[i].want) << i;
    }
}

}  // namespace
}  // namespace qm::test
