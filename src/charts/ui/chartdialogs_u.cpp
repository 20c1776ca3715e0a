// The frame, interpolation and data-table dialogs of the chart windows.
#include "charts/ui/chartdialogs_u.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "charts/ui/OriginGrid_u.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "platform/ui_services.h"
#include "styles/ui/longlived_windows.h"

namespace qm {

namespace {

// Asks the user for axis limits, interpolation coordinates or a table of numbers, in dialogs each
// built around one grid. The editing calls share a pattern: cells are filled from the caller's
// variables, FRes is cleared, exec() waits, and the cells are read back only when an Ok handler
// has set FRes. Cells are addressed column first, then row, with row 0 as the header. The data
// window can also be shown without waiting, just for copying. Each dialog is a single instance
// kept between calls, so whatever an earlier call left must be set again.
QPushButton* Button(QWidget* parent, const char* text) { return new QPushButton(QString::fromUtf8(text), parent); }

std::string NumText(double v) { return FloatToStr(v); }

// False when the cell's text isn't a number; the callers then give up the whole edit.
bool CellNumber(const TOriginGrid& g, int col, int row, double& value) {
    return TryStrToFloat(g.Cell(col, row), value);
}

void SetFrame(TChartAxis& axis, double minimum, double maximum) { axis.SetMinMax(minimum, maximum); }

// An editable grid of the dialogs: cols x rows, one header row, `fixedcols` header
// columns, every column `colwidth` wide and all of it in view.
TOriginGrid* DialogGrid(QWidget* parent, int cols, int rows, int fixedcols, int colwidth) {
    auto* g = new TOriginGrid(parent);
    g->SetColCount(cols);
    g->SetRowCount(rows);
    g->SetFixedCols(fixedcols);
    g->SetFixedRows(1);
    g->SetDefaultColWidth(colwidth);
    g->SetEditing(true);
    // Room for the columns at their set width and 26 pixels a row, plus 6 to spare each way: the 3
    // x 3 frame grid with columns of 110 gets at least 336 x 84.
    g->setMinimumSize(cols * colwidth + 6, rows * 26 + 6);
    return g;
}

// A row of buttons below a dialog's grid.
QHBoxLayout* ButtonRow(QWidget* parent, std::initializer_list<std::pair<QPushButton**, const char*>> buttons) {
    auto* row = new QHBoxLayout();
    // Each pair holds the address of a dialog's button member and its caption. The member is set
    // here, so the row must be made before the dialog connects its buttons.
    for (const auto& [button, text] : buttons) {
        *button = Button(parent, text);
        row->addWidget(*button);
    }
    return row;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Chart frame

TChooseChartFrameForm::TChooseChartFrameForm(QWidget* parent) : TChooseChartFrameForm(parent, 3, 3, 1) {
    // The labels are written after the shared constructor has made the grid. They lie in the
    // header row and the fixed first column, so the user can edit only the four limits.
    OriginGrid1->SetCell(0, 0, "Axis");
    OriginGrid1->SetCell(1, 0, "Min");
    OriginGrid1->SetCell(2, 0, "Max");
    OriginGrid1->SetCell(0, 1, "X");
    OriginGrid1->SetCell(0, 2, "Y");
}

// Shared by both frame dialogs, which differ in the size of the grid and in their labels; this
// part sets no labels for that reason.
TChooseChartFrameForm::TChooseChartFrameForm(QWidget* parent, int cols, int rows, int fixedcols) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Chart frame"));
    auto* box = new QVBoxLayout(this);
    OriginGrid1 = DialogGrid(this, cols, rows, fixedcols, 110);
    box->addWidget(OriginGrid1);
    box->addLayout(ButtonRow(this, {{&CopyButton, "Copy"}, {&PasteButton, "Paste"}, {&OkButton, "Ok"},
                                    {&CancelButton, "Cancel"}}));
    connect(CopyButton, &QPushButton::clicked, this, [this] { OriginGrid1->CopyAllToClipboard(); });
    connect(PasteButton, &QPushButton::clicked, this, [this] {
        // InsertFromClipboard pastes at the selection, so the whole table is selected first;
        // otherwise the values would land wherever the user last clicked.
        OriginGrid1->SelectAll();
        OriginGrid1->InsertFromClipboard();
    });
    connect(OkButton, &QPushButton::clicked, this, [this] {
        // The only mark of an accepted edit, as the result of exec() isn't used. Cancel, Esc and
        // closing the window leave it false.
        FRes = true;
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

// The arguments carry the present limits in and the edited ones out. They are stored one at a
// time, so after false some may already have changed: with "5" as X min and "abc" as X max, xmin
// is 5 on return. Use them only after true.
bool TChooseChartFrameForm::EditFrame(double& xmin, double& xmax, double& ymin, double& ymax) {
    // The grid is kept between calls, so a selection from the last use is dropped.
    OriginGrid1->Unselect();
    OriginGrid1->SetCell(1, 1, NumText(xmin));
    OriginGrid1->SetCell(2, 1, NumText(xmax));
    OriginGrid1->SetCell(1, 2, NumText(ymin));
    OriginGrid1->SetCell(2, 2, NumText(ymax));
    FRes = false;
    exec();
    if (!FRes) return false;
    double* targets[] = {&xmin, &xmax, &ymin, &ymax};
    // Column and row of each limit, in the same order as `targets`; the two lists must be changed
    // together.
    const int cells[][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    for (int k = 0; k < 4; ++k) {
        double v = 0;
        if (!CellNumber(*OriginGrid1, cells[k][0], cells[k][1], v)) return false;
        *targets[k] = v;
    }
    return true;
}

bool TChooseChartFrameForm::UpdateChartFrame(TChart& chart) {
    // Works on copies of the limits, so the chart is untouched when the edit is cancelled or a
    // cell can't be read.
    double xmin = chart.BottomAxis.Minimum;
    double xmax = chart.BottomAxis.Maximum;
    double ymin = chart.LeftAxis.Minimum;
    double ymax = chart.LeftAxis.Maximum;
    if (!EditFrame(xmin, xmax, ymin, ymax)) return false;
    SetFrame(chart.BottomAxis, xmin, xmax);
    // The top axis follows the bottom one, so series on either keep the same scale. The right axis
    // is left alone here.
    SetFrame(chart.TopAxis, xmin, xmax);
    SetFrame(chart.LeftAxis, ymin, ymax);
    return true;
}

// Two columns under one header row and no fixed column: the limits stand in row 1 below their
// labels. The title set by the shared constructor is replaced.
TChooseChartYFrameForm::TChooseChartYFrameForm(QWidget* parent) : TChooseChartFrameForm(parent, 2, 2, 0) {
    setWindowTitle(QStringLiteral("Energy range"));
    OriginGrid1->SetCell(0, 0, "Y min");
    OriginGrid1->SetCell(1, 0, "Y max");
}

// As in the four-value edit, ymin may already be changed when the second cell can't be read and
// false is returned.
bool TChooseChartYFrameForm::EditFrame(double& ymin, double& ymax) {
    OriginGrid1->Unselect();
    OriginGrid1->SetCell(0, 1, NumText(ymin));
    OriginGrid1->SetCell(1, 1, NumText(ymax));
    FRes = false;
    exec();
    if (!FRes) return false;
    double v = 0;
    if (!CellNumber(*OriginGrid1, 0, 1, v)) return false;
    ymin = v;
    if (!CellNumber(*OriginGrid1, 1, 1, v)) return false;
    ymax = v;
    return true;
}

bool TChooseChartYFrameForm::UpdateChartFrame(TChart& chart) {
    double ymin = chart.LeftAxis.Minimum;
    double ymax = chart.LeftAxis.Maximum;
    if (!EditFrame(ymin, ymax)) return false;
    SetFrame(chart.LeftAxis, ymin, ymax);
    // The right axis gets the same range as the left; the horizontal axes aren't touched.
    SetFrame(chart.RightAxis, ymin, ymax);
    return true;
}

// ---------------------------------------------------------------------------------
// Interpolation coordinates

TInterpCoordsForm::TInterpCoordsForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Interpolation coordinates"));
    auto* box = new QVBoxLayout(this);
    OriginGrid1 = DialogGrid(this, 2, 4, 1, 130);
    const char* labels[][2] = {{"Parameter", "Value"}, {"X beginning:", ""}, {"X step:", ""}, {"Points count:", ""}};
    // `labels` is indexed by row and then column, while SetCell takes the column first.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c) OriginGrid1->SetCell(c, r, labels[r][c]);
    box->addWidget(OriginGrid1);
    box->addLayout(ButtonRow(this, {{&OkButton, "Ok"}, {&CancelButton, "Cancel"}, {&CopyButton, "Copy"},
                                    {&PasteButton, "Paste"}}));
    connect(OkButton, &QPushButton::clicked, this, [this] { TryOk(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
    connect(CopyButton, &QPushButton::clicked, this, [this] {
        OriginGrid1->SelectAll();
        OriginGrid1->CopySelectedToClipboard();
    });
    connect(PasteButton, &QPushButton::clicked, this, [this] { OriginGrid1->PasteFromClipboard(); });
    adjustSize();
    AlignForm(*this, 0, -0.5);
}

void TInterpCoordsForm::TryOk() {
    std::int32_t count = 0;
    // Only a readable number out of range keeps the dialog open with a message. Other text, say
    // "abc", closes it, and GetCoords then returns false. The message spells the bounds out, so it
    // must be changed along with kMinCount and kMaxCount.
    if (TryStrToInt(OriginGrid1->Cell(1, 3), count) && (count < kMinCount || count > kMaxCount)) {
        Ui().ShowMessage("The points count must be from 2 to 1000000.");
        return;
    }
    FRes = true;
    accept();
}

// Fills the three values, waits, and reads them back from top to bottom. Each is stored as soon as
// it is read, so xbeg and xstep may have changed when a later cell makes the result false.
bool TInterpCoordsForm::GetCoords(double& xbeg, double& xstep, std::int32_t& xcount) {
    OriginGrid1->SetCell(1, 1, NumText(xbeg));
    OriginGrid1->SetCell(1, 2, NumText(xstep));
    OriginGrid1->SetCell(1, 3, std::to_string(xcount));
    FRes = false;
    exec();
    if (!FRes) return false;
    double beg = 0;
    double step = 0;
    std::int32_t count = 0;
    if (!CellNumber(*OriginGrid1, 1, 1, beg)) return false;
    xbeg = beg;
    if (!CellNumber(*OriginGrid1, 1, 2, step)) return false;
    xstep = step;
    // The range is checked again where the count is taken, so xcount is set only to a number
    // between the two bounds.
    if (!TryStrToInt(OriginGrid1->Cell(1, 3), count) || count < kMinCount || count > kMaxCount) return false;
    xcount = count;
    return true;
}

// ---------------------------------------------------------------------------------
// Data window

TExportDataForm::TExportDataForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(kProductName));
    // Keeps the table above the other windows, which matters when it is shown without blocking
    // them.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setSizeGripEnabled(false);
    auto* box = new QVBoxLayout(this);
    OriginGrid1 = new TOriginGrid(this);
    OriginGrid1->SetColCount(2);
    OriginGrid1->SetRowCount(2);
    OriginGrid1->SetFixedCols(0);
    OriginGrid1->SetFixedRows(1);
    OriginGrid1->SetDefaultColWidth(120);
    box->addWidget(OriginGrid1);
    CopyPastePanel = new QWidget(this);
    auto* cp = new QHBoxLayout(CopyPastePanel);
    cp->setContentsMargins(0, 0, 0, 0);
    CopyButton = Button(CopyPastePanel, "Copy");
    PasteButton = Button(CopyPastePanel, "Paste");
    cp->addStretch();
    cp->addWidget(CopyButton);
    cp->addWidget(PasteButton);
    box->addWidget(CopyPastePanel);
    auto* row = new QHBoxLayout();
    OkButton = Button(this, "Ok");
    CloseButton = Button(this, "Close");
    row->addStretch();
    row->addWidget(OkButton);
    row->addWidget(CloseButton);
    box->addLayout(row);
    resize(294, 420);
    connect(OkButton, &QPushButton::clicked, this, [this] {
        // Taken while the window is still open, before accept() hides it.
        FLastRowCount = OriginGrid1->GetActualRowCount();
        FRes = true;
        accept();
    });
    connect(CloseButton, &QPushButton::clicked, this, [this] { reject(); });
    connect(CopyButton, &QPushButton::clicked, this, [this] { OriginGrid1->CopyAllToClipboard(); });
    connect(PasteButton, &QPushButton::clicked, this, [this] {
        // With FCanExtendOnPaste the number of rows follows the clipboard; otherwise the paste
        // goes into the table as a whole, from its start.
        if (FCanExtendOnPaste) {
            OriginGrid1->PasteFromClipboardAdjustingRowCount();
        } else {
            OriginGrid1->SelectAll();
            OriginGrid1->InsertFromClipboard();
        }
    });
}

// The caller fills the grid beforehand. Without Ok the user has nothing to accept with, so the
// result is false, and the remaining button reads "Close" instead of "Cancel".
bool TExportDataForm::ShowEditing(std::int32_t fixedcolscount, bool gridediting, bool withokcancel, bool withcopy,
                                  bool withpaste, bool canextendonpaste) {
    CopyPastePanel->setVisible(withcopy || withpaste);
    CopyButton->setVisible(withcopy);
    PasteButton->setVisible(withpaste);
    OkButton->setVisible(withokcancel);
    CloseButton->setText(withokcancel ? QStringLiteral("Cancel") : QStringLiteral("Close"));
    OriginGrid1->SetFixedCols(fixedcolscount);
    OriginGrid1->SetEditing(gridediting);
    FCanExtendOnPaste = canextendonpaste;
    FRes = false;
    // Set on each call, because ShowSimpleExport turns it off on the same window and hideEvent
    // uses it to decide whether the rows stay.
    setModal(true);
    exec();
    return FRes;
}

// Returns at once while the window stays open, so the grid must be filled before the call. Every
// option that ShowEditing may have changed is set again here.
void TExportDataForm::ShowSimpleExport(std::int32_t fixedcolscount) {
    CopyPastePanel->setVisible(true);
    CopyButton->setVisible(true);
    PasteButton->setVisible(false);
    OkButton->setVisible(false);
    CloseButton->setText(QStringLiteral("Close"));
    OriginGrid1->SetFixedCols(fixedcolscount);
    OriginGrid1->SetEditing(false);
    FCanExtendOnPaste = false;
    setModal(false);
    AlignForm(*this, -0.9, 0);
    show();
    raise();
}

// A spontaneous hide comes from the window system, for instance on minimising, and the table must
// still be there afterwards. A hide by the program, closing included, cuts a table shown for
// copying back to the header and one row, as the constructor made it.
void TExportDataForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // The rows of a table shown for copying go; those of an edited table stay for the
    // caller, who reads them after ShowEditing returns.
    if (!event->spontaneous() && !isModal()) OriginGrid1->SetRowCount(2);
}

// ---------------------------------------------------------------------------------

TChooseChartFrameForm& ChooseChartFrameForm() {
    // One instance for the whole program; the QPointer turns null if that dialog is deleted. The
    // three functions below work the same way.
    static QPointer<TChooseChartFrameForm> form;
    return LongLivedWindow(form);
}
TChooseChartYFrameForm& ChooseChartYFrameForm() {
    static QPointer<TChooseChartYFrameForm> form;
    return LongLivedWindow(form);
}
TInterpCoordsForm& InterpCoordsForm() {
    static QPointer<TInterpCoordsForm> form;
    return LongLivedWindow(form);
}
TExportDataForm& ExportDataForm() {
    // ShowEditing and ShowSimpleExport share this one window, so its grid can't serve both uses at
    // the same time.
    static QPointer<TExportDataForm> form;
    return LongLivedWindow(form);
}

}  // namespace qm
