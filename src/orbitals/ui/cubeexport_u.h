#pragma once
// TCubeExportForm ("Export or inport cubes in text format"): a grid's nodes and values as
// a table to copy, and a column of values pasted back. The exported table is answered by
// a cell source, so a grid of a million nodes opens at once.
#include <QDialog>
#include <QPointer>
#include <optional>
#include <vector>

class QPushButton;

namespace qm {

class TOriginGrid;

class TCubeExportForm : public QDialog {
    Q_OBJECT
public:
    explicit TCubeExportForm(QWidget* parent = nullptr);

    // Shows the nodes (x outermost, z innermost) with their running number, coordinates
    // and value; modal, "Ok" closes.
    void ExportCube(std::int32_t countx, std::int32_t county, std::int32_t countz, double xbeg, double ybeg,
                    double zbeg, double xstep, double ystep, double zstep, std::vector<double> values);
    // A column "Value" for the user to paste; after "Ok" the values from row 1 down to
    // the first cell that does not convert; nothing after "Cancel".
    std::optional<std::vector<double>> ImportCube();

    TOriginGrid* OriginGrid1 = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* PasteButton = nullptr;
    QPushButton* CopyLastColumnButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

TCubeExportForm& CubeExportForm();

}  // namespace qm
