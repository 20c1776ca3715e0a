#include "foundation/ui/checklist_rows.h"

#include <QListWidget>

#include "foundation/checked_interval.h"

namespace qm {

void TickAllRows(QListWidget& list, TRowsTick how) {
    for (int i = 0; i < list.count(); ++i) {
        QListWidgetItem* item = list.item(i);
        const bool on = how == TRowsTick::Invert ? item->checkState() != Qt::Checked : how == TRowsTick::All;
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

void TickRowsBetweenTicked(QListWidget& list) {
    std::vector<bool> checked(static_cast<std::size_t>(list.count()));
    for (int i = 0; i < list.count(); ++i) checked[static_cast<std::size_t>(i)] = list.item(i)->checkState() == Qt::Checked;
    CheckInterval(checked);
    for (int i = 0; i < list.count(); ++i)
        if (checked[static_cast<std::size_t>(i)]) list.item(i)->setCheckState(Qt::Checked);
}

std::vector<std::int32_t> TickedRows(const QListWidget& list) {
    std::vector<std::int32_t> rows;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked) rows.push_back(i);
    return rows;
}

}  // namespace qm
