// The data table, the extracted table, the formula window and the table formatter.
#include "charts/ui/tablewindows_u.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "charts/OriginGrid_cells.h"
#include "charts/tablewindows_data.h"
#include "charts/ui/OriginGrid_u.h"
#include "charts/ui/spectrum_u.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "platform/ui_services.h"
#include "styles/ui/longlived_windows.h"

namespace qm {

namespace {

// Reads the bytes as UTF-8, as QString::fromStdString does.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The parent owns the grid and deletes it; the object name lets findChild look it up.
TOriginGrid* MakeGrid(QWidget* parent, const char* name, int colwidth) {
    auto* g = new TOriginGrid(parent);
    g->setObjectName(QString::fromUtf8(name));
    g->SetDefaultColWidth(colwidth);
    return g;
}

// The stretch comes first and takes the spare width, which pushes the buttons to the right edge.
// The row has no owner until the caller adds it to a layout.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout();
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Data table

TStandTableShowForm::TStandTableShowForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Data table"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* main = new QVBoxLayout(this);
    DataGrid = MakeGrid(this, "DataGrid", 140);
    DataGrid->SetEditing(true);
    main->addWidget(DataGrid, 1);
    PasteButton = new QPushButton(QStringLiteral("Paste"), this);
    CopyButton = new QPushButton(QStringLiteral("Copy"), this);
    ClearButton = new QPushButton(QStringLiteral("Clear"), this);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    main->addLayout(ButtonRow({PasteButton, CopyButton, ClearButton, CloseButton}));
    connect(PasteButton, &QPushButton::clicked, this, [this] { DataGrid->PasteFromClipboardAdjustingColAndRowCount(); });
    connect(CopyButton, &QPushButton::clicked, this, [this] {
        // The copy call works on the selection, so everything is selected first; the selection
        // stays visible afterwards.
        DataGrid->SelectAll();
        DataGrid->CopySelectedToClipboard();
    });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearClick(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    resize(700, 500);
    AlignForm(*this);
}

// A minimized window is restored explicitly, because raise only changes the stacking order and
// would leave it minimized.
void TStandTableShowForm::DoShowTable(const std::string& capt) {
    setWindowTitle(Q(capt));
    show();
    if (isMinimized()) showNormal();
    raise();
}

void TStandTableShowForm::ClearClick() {
    DataGrid->ClearCells();
    // One empty row stays below the headers, so that they stay headers (a grid needs a
    // row that is not fixed).
    const std::int32_t fixed = DataGrid->FixedRows();
    DataGrid->SetRowCount(fixed + 1);
    DataGrid->SetFixedRows(fixed);
}

// ---------------------------------------------------------------------------------
// Extracted table

TExtractTableShowForm::TExtractTableShowForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Table extracted from opened file"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* main = new QVBoxLayout(this);
    OriginGrid1 = MakeGrid(this, "OriginGrid1", 130);
    // Row 0 and column 0 are headers here, which is why the column lists and ShowGraph start
    // counting at 1.
    OriginGrid1->SetFixedCols(1);
    OriginGrid1->SetFixedRows(1);
    main->addWidget(OriginGrid1, 1);
    auto* bar = new QHBoxLayout();
    XCombo = new QComboBox(this);
    YCombo = new QComboBox(this);
    CopyButton = new QPushButton(QStringLiteral("Copy table"), this);
    GraphButton = new QPushButton(QStringLiteral("Show graph"), this);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    bar->addWidget(new QLabel(QStringLiteral("X:"), this));
    bar->addWidget(XCombo);
    bar->addWidget(new QLabel(QStringLiteral("Y:"), this));
    bar->addWidget(YCombo);
    bar->addWidget(GraphButton);
    bar->addStretch();
    bar->addWidget(CopyButton);
    bar->addWidget(CloseButton);
    main->addLayout(bar);
    connect(CopyButton, &QPushButton::clicked, this, [this] { OriginGrid1->CopyAllToClipboard(); });
    connect(GraphButton, &QPushButton::clicked, this, [this] { ShowGraph(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    // 80 % of the screen's width and height, centred.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // An available area of 1920 by 1040 gives a window of 1536 by 832. Without a primary
        // screen the window keeps its default size.
        resize(qRound(area.width() * 0.8), qRound(area.height() * 0.8));
    }
    AlignForm(*this);
}

// Fills the grid first and touches the column lists and the window only when that succeeded. An
// empty table returns silently, while a failure shows its message; in both cases the lists keep
// their former entries.
void TExtractTableShowForm::DoShowExtractedTable(const std::vector<std::vector<std::string>>& extrtable) {
    try {
        if (!FillExtractedTable(*OriginGrid1, extrtable)) return;
    } catch (const Exception& e) {
        Ui().ShowError(e.what());
        return;
    }
    OriginGrid1->SetFixedCols(1);
    OriginGrid1->SetFixedRows(1);
    // The lists are emptied first, otherwise a second table would add its columns to those of the
    // first.
    XCombo->clear();
    YCombo->clear();
    // Grid column 0 is the fixed one and gets no entry, so entry 0 is "Col 1" and stands for grid
    // column 1. ShowGraph relies on this shift.
    for (std::int32_t j = 1; j < OriginGrid1->ColCount(); ++j) {
        XCombo->addItem(QStringLiteral("Col %1").arg(j));
        YCombo->addItem(QStringLiteral("Col %1").arg(j));
    }
    XCombo->setCurrentIndex(0);
    // The second column is offered as Y. With a single data column Y starts with no choice (-1),
    // and ShowGraph returns false until the user picks one.
    YCombo->setCurrentIndex(YCombo->count() > 1 ? 1 : -1);
    show();
    if (isMinimized()) showNormal();
    raise();
}

bool TExtractTableShowForm::ShowGraph() {
    // A list without a choice has index -1, which becomes column 0 and is turned away by the test
    // below without a message.
    const std::int32_t xcol = XCombo->currentIndex() + 1;
    const std::int32_t ycol = YCombo->currentIndex() + 1;
    if (xcol < 1 || ycol < 1) return false;
    TDoubleArray x, y;
    // Both columns are read completely before the spectrum window is touched, so a cell that is no
    // number leaves the earlier spectrum in place. Row 0 is skipped as the header.
    try {
        for (std::int32_t row = 1; row < OriginGrid1->RowCount(); ++row) {
            x.Add(FreeStrToFloat(OriginGrid1->Cell(xcol, row)));
            y.Add(FreeStrToFloat(OriginGrid1->Cell(ycol, row)));
        }
    } catch (const Exception& e) {
        Ui().ShowError(e.what());
        return false;
    }
    SpectrumForm().ViewSpectrum(x, y, "X", "Y", "Extracted comumns", false);
    return true;
}

// ---------------------------------------------------------------------------------
// Formula window

TShowLongStringForm::TShowLongStringForm(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Not modal, so the other windows stay usable while the formula is open.
    setModal(false);
    auto* main = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    // Without wrapping, a long formula stays on one line and is reached with the horizontal scroll
    // bar.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    main->addWidget(Memo1, 1);
    CopyButton = new QPushButton(QStringLiteral("Copy"), this);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    // Push buttons in a QDialog are auto-default, so the Enter key could press one of them; this
    // turns that off.
    for (QPushButton* b : {CopyButton, CloseButton}) b->setAutoDefault(false);
    main->addLayout(ButtonRow({CopyButton, CloseButton}));
    connect(CopyButton, &QPushButton::clicked, this, [this] {
        // Selecting only shows the user what was copied. The clipboard text is taken from the
        // whole memo, not from the selection.
        Memo1->selectAll();
        Ui().SetClipboardText(Memo1->toPlainText().toStdString());
    });
    connect(CloseButton, &QPushButton::clicked, this, [this] { hide(); });
    resize(600, 200);
    AlignForm(*this, 0, -0.8);
}

// The window is shared, so a new string replaces the one shown before.
void TShowLongStringForm::ShowString(const std::string& LongString, const std::string& caption) {
    Memo1->setPlainText(Q(LongString));
    setWindowTitle(Q(caption));
    show();
    raise();
}

// ---------------------------------------------------------------------------------
// Table formatter

TTableFormatterForm::TTableFormatterForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Table formatter"));
    auto* main = new QVBoxLayout(this);
    auto* grids = new QHBoxLayout();
    auto* src = new QVBoxLayout();
    src->addWidget(new QLabel(QStringLiteral("Source"), this));
    SourceGrid = MakeGrid(this, "SourceGrid", 80);
    // Neither grid has headers: a pasted table starts in row 0 and column 0, and Convert reads and
    // writes from there.
    SourceGrid->SetFixedCols(0);
    SourceGrid->SetFixedRows(0);
    SourceGrid->SetEditing(true);
    src->addWidget(SourceGrid, 1);
    PasteButton = new QPushButton(QStringLiteral("Paste"), this);
    ClearButton = new QPushButton(QStringLiteral("Clear"), this);
    src->addLayout(ButtonRow({PasteButton, ClearButton}));
    auto* dst = new QVBoxLayout();
    dst->addWidget(new QLabel(QStringLiteral("Destination"), this));
    DestGrid = MakeGrid(this, "DestGrid", 80);
    DestGrid->SetFixedCols(0);
    DestGrid->SetFixedRows(0);
    dst->addWidget(DestGrid, 1);
    CopyButton = new QPushButton(QStringLiteral("Copy"), this);
    dst->addLayout(ButtonRow({CopyButton}));
    // Equal stretch factors keep the two grids the same width when the window is resized.
    grids->addLayout(src, 1);
    grids->addLayout(dst, 1);
    main->addLayout(grids, 1);

    auto* options = new QGridLayout();
    DigitsLabel = new QLabel(QStringLiteral("Number of digits after decimal point"), this);
    DigitsEdit = new QLineEdit(QStringLiteral("2"), this);
    DigitsEdit->setMaximumWidth(60);
    IncButton = new QToolButton(this);
    IncButton->setText(QStringLiteral("+"));
    DecButton = new QToolButton(this);
    DecButton->setText(QStringLiteral("-"));
    auto* digits = new QHBoxLayout();
    digits->addWidget(DigitsEdit);
    digits->addWidget(IncButton);
    digits->addWidget(DecButton);
    digits->addStretch();
    SeparatorCombo = new QComboBox(this);
    // Editable, so that a separator outside the list can be typed; Convert uses only the first
    // character of the text.
    SeparatorCombo->setEditable(true);
    SeparatorCombo->addItems({QStringLiteral(","), QStringLiteral(".")});
    // Index 1 is the point, the same separator Convert falls back to.
    SeparatorCombo->setCurrentIndex(1);
    ExchangeCheck = new QCheckBox(QStringLiteral("Exchange columns and rows"), this);
    FixedSepCheck = new QCheckBox(QStringLiteral("Fixed separator position"), this);
    OneColumnCheck = new QCheckBox(QStringLiteral("Convert table to one column"), this);
    options->addWidget(DigitsLabel, 0, 0);
    options->addLayout(digits, 0, 1);
    options->addWidget(new QLabel(QStringLiteral("Decimal separator (destination):"), this), 1, 0);
    options->addWidget(SeparatorCombo, 1, 1);
    options->addWidget(ExchangeCheck, 2, 0);
    options->addWidget(FixedSepCheck, 3, 0);
    options->addWidget(OneColumnCheck, 4, 0);
    main->addLayout(options);
    ConvertButton = new QPushButton(QStringLiteral("Convert"), this);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    main->addLayout(ButtonRow({ConvertButton, CloseButton}));

    connect(IncButton, &QToolButton::clicked, this, [this] { StepDigits(1); });
    connect(DecButton, &QToolButton::clicked, this, [this] { StepDigits(-1); });
    // The clicked signal comes from the user's clicks and not from setChecked, so code that sets
    // this box itself has to call WatchCompsEnabled afterwards.
    connect(ExchangeCheck, &QCheckBox::clicked, this, [this] { WatchCompsEnabled(); });
    connect(PasteButton, &QPushButton::clicked, this, [this] { PasteSource(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { SourceGrid->ClearCells(); });
    connect(ConvertButton, &QPushButton::clicked, this, [this] { Convert(); });
    connect(CopyButton, &QPushButton::clicked, this, [this] {
        DestGrid->SelectAll();
        DestGrid->CopySelectedToClipboard();
    });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    resize(900, 600);
    AlignForm(*this);
}

// The digit controls are available only while rows and columns are not exchanged. Only their
// enabled state changes; the text of the digits box is kept.
void TTableFormatterForm::WatchCompsEnabled() {
    const bool digits = !ExchangeCheck->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{DigitsLabel, DigitsEdit, IncButton, DecButton})
        w->setEnabled(digits);
}

void TTableFormatterForm::StepDigits(int by) {
    try {
        // Widened to 64 bits before the step, so that 2147483647 plus 1 does not overflow. The
        // result is cut at 0: "0" stays 0 on "-", and a typed "-5" becomes 0 on either button.
        // Text that is no integer is reported and left as it is.
        const std::int64_t v = std::int64_t{StrToInt(DigitsEdit->text().toStdString())} + by;
        DigitsEdit->setText(QString::number(std::max<std::int64_t>(v, 0)));
    } catch (const Exception& e) {
        Ui().ShowError(e.what());
    }
}

void TTableFormatterForm::PasteSource() {
    SourceGrid->PasteFromStringListAdjustingColAndRowCount(LinesOfText(Ui().ClipboardText()));
}

// Collects the options, copies the source grid into rows of strings, lets FormatTable do the
// conversion and writes its result to the destination grid. The digits text is parsed first,
// whatever options are ticked, so a failure there leaves the destination untouched.
bool TTableFormatterForm::Convert() {
    TTableFormatOptions o;
    try {
        o.digits = StrToInt(DigitsEdit->text().toStdString());
    } catch (const Exception& e) {
        Ui().ShowError(e.what());
        return false;
    }
    // The separator is the list text's first character; an empty text (or one that is
    // no single-byte character) keeps the point.
    const QString sep = SeparatorCombo->currentText();
    // The text ",5" gives a comma. A character outside Latin-1 is turned into 0 by toLatin1, and
    // the next line replaces that with the point.
    o.separator = sep.isEmpty() ? '.' : sep.at(0).toLatin1();
    if (o.separator == 0) o.separator = '.';
    o.exchange = ExchangeCheck->isChecked();
    o.fixedseparator = FixedSepCheck->isChecked();
    o.onecolumn = OneColumnCheck->isChecked();
    // Outer index is the row, inner the column, while the grid's Cell takes the column first.
    // Empty cells are copied too, so the rows all have the same length.
    std::vector<std::vector<std::string>> source(static_cast<std::size_t>(SourceGrid->RowCount()));
    for (std::int32_t r = 0; r < SourceGrid->RowCount(); ++r)
        for (std::int32_t c = 0; c < SourceGrid->ColCount(); ++c)
            source[static_cast<std::size_t>(r)].push_back(SourceGrid->Cell(c, r));
    const auto dest = FormatTable(source, o);
    const auto rows = static_cast<std::int32_t>(dest.size());
    // The width is taken from the first row and used for all of them, so the loop below needs rows
    // of equal length from FormatTable. An empty result gives 0 by 0 without reading dest[0].
    const auto cols = rows > 0 ? static_cast<std::int32_t>(dest[0].size()) : 0;
    DestGrid->SetColCount(cols);
    DestGrid->SetRowCount(rows);
    DestGrid->SetFixedCols(0);
    DestGrid->SetFixedRows(0);
    // Cleared before filling, so that nothing of an earlier conversion remains.
    DestGrid->ClearCells();
    for (std::int32_t r = 0; r < rows; ++r)
        for (std::int32_t c = 0; c < cols; ++c)
            DestGrid->SetCell(c, r, dest[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    return true;
}

// ---------------------------------------------------------------------------------

TStandTableShowForm& StandTableShowForm() {
    // A QPointer becomes null when its window is deleted, so the static never keeps a dangling
    // pointer to a destroyed form. The accessors below follow the same pattern, each with its own
    // static.
    static QPointer<TStandTableShowForm> form;
    return LongLivedWindow(form);
}
TExtractTableShowForm& ExtractTableShowForm() {
    static QPointer<TExtractTableShowForm> form;
    return LongLivedWindow(form);
}
TShowLongStringForm& ShowLongStringForm() {
    static QPointer<TShowLongStringForm> form;
    return LongLivedWindow(form);
}
TTableFormatterForm& TableFormatterForm() {
    static QPointer<TTableFormatterForm> form;
    return LongLivedWindow(form);
}

}  // namespace qm
