/*
 * Gives a file dialog its start folder and name filters before the caller runs it.
 */
#include "app/ui/OpenDialogs.h"

#include <QFileDialog>
#include <QStringList>

#include "app/OpenFilters.h"
#include "app/ui/Form.h"

namespace qm {

void PrepareOpenDialog(QFileDialog& dialog) {
    if (MainForm) {
        const std::string folder = MainForm->LastOpenedFiles().LastFolder();
        if (!folder.empty()) dialog.setDirectory(QString::fromStdString(folder));
    }
    QStringList filters;
    QString preselected;
    for (const TOpenFilter& filter : OpenFileFilters()) {
        filters << QString::fromStdString(filter.DialogText());
        // The exact dialog text is kept because selectNameFilter looks for that string; without a
        // matching caption it stays empty.
        if (filter.caption == PreselectedOpenFilter) preselected = filters.back();
    }
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(preselected);
}

}  // namespace qm
