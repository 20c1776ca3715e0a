#pragma once
// The row buttons of the program's check lists: "+" ticks every row, "-" clears every row,
// "*" inverts the ticks, "[.]" ticks every row between the first and the last ticked one.
#include <cstdint>
#include <vector>

class QListWidget;

namespace qm {

enum class TRowsTick { Clear, All, Invert };

void TickAllRows(QListWidget& list, TRowsTick how);
// Every row from the first ticked one to the last ticked one becomes ticked.
void TickRowsBetweenTicked(QListWidget& list);
// The indices of the ticked rows, ascending.
std::vector<std::int32_t> TickedRows(const QListWidget& list);

}  // namespace qm
