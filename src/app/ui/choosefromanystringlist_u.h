#pragma once
// TChooseFromAnyStringListForm: a modal, staying-on-top choice of any rows of a list of
// strings by their check boxes, with "+" (tick all), "-" (clear all), "*" (invert) and
// "[.]" (tick every row between the first and the last ticked one).
#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace qm {

class TChooseFromAnyStringListForm : public QDialog {
    Q_OBJECT
public:
    explicit TChooseFromAnyStringListForm(QWidget* parent = nullptr);

    // Fills the list (all rows ticked when allcheckedbydefault), sets the caption and
    // shows the window modally. After "Ok" the 0-based indices of the ticked rows in
    // ascending order (possibly none); nothing after "Cancel" or closing.
    std::optional<std::vector<std::int32_t>> GetChosenItems(const std::vector<std::string>& strlist,
                                                            const std::string& curcaption, bool allcheckedbydefault);
    // The indices of the ticked rows, ascending.
    std::vector<std::int32_t> TickedRows() const;

    QListWidget* CheckListBox1 = nullptr;
    QPushButton* SelectAllButton = nullptr;    // "+"
    QPushButton* UnselectAllButton = nullptr;  // "-"
    QPushButton* InvertButton = nullptr;       // "*"
    QPushButton* IntervalButton = nullptr;     // "[.]"
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    bool FRes = false;
};

TChooseFromAnyStringListForm& ChooseFromAnyStringListForm();

}  // namespace qm
