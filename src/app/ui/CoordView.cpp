/*
 * Shows the molecule's coordinates as editable text and turns edited or pasted text back into the
 * molecule. Choosing a format, a unit or a display option regenerates the text from the molecule;
 * UpdateCoordMol goes the other way, and only when the text is convertible and was changed since
 * it was last shown or converted. Two flags and the document's modified state carry that decision
 * between the methods. The surrounding window is reached through optional callbacks in FContext,
 * each tested before it is called.
 */
#include "app/ui/CoordView.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "current/CameraFitting.h"
#include "current/SceneGeneration.h"
#include "platform/tick_source.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// Puts line breaks between the lines but none after the last, so TextLines gets the same lines
// back: "a" and "b" become "a\nb" and split into two again.
QString LinesText(const std::vector<std::string>& lines) {
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += u'\n';
        text += QString::fromStdString(lines[i]);
    }
    return text;
}

// An empty text yields one empty line, not an empty vector.
std::vector<std::string> TextLines(const QString& text) {
    std::vector<std::string> lines;
    for (const QString& line : text.split(u'\n')) lines.push_back(line.toStdString());
    return lines;
}

}  // namespace

// The order matters: the first row of the type list is selected before its signal is connected, so
// SwitchToStandard cannot run before the format menu exists. The memo stays empty until
// ShowCoordInCurFormat is called.
TCoordView::TCoordView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FMemo = new QPlainTextEdit(this);
    FMemo->setObjectName("CoordMemo");
    FMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(FMemo, 1);

    auto* side = new QVBoxLayout;
    auto* copy = new QPushButton("Copy", this);
    copy->setObjectName("CopyMolButton");
    auto* paste = new QPushButton("Paste", this);
    paste->setObjectName("PasteMolButton");
    FFormatButton = new QPushButton("Coords format", this);
    FFormatButton->setObjectName("ShowCoordsFormatButton");
    FTypeList = new QListWidget(this);
    FTypeList->setObjectName("CoordsTypeList");
    FTypeList->addItems({"Angstroms", "Bohrs"});
    FTypeList->setCurrentRow(0);
    FTypeList->setMaximumHeight(3 * FTypeList->sizeHintForRow(0) + 2 * FTypeList->frameWidth());
    FShowSeq = new QCheckBox("Show sequence", this);
    FShowSeq->setObjectName("ShowSeqCheck");
    FUseBondingData = new QCheckBox("Show bonding data", this);
    FUseBondingData->setObjectName("UseBondingDataCheck");
    for (QWidget* w : std::initializer_list<QWidget*>{copy, paste, FFormatButton, FTypeList, FShowSeq, FUseBondingData})
        side->addWidget(w);
    side->addStretch(1);
    layout->addLayout(side);

    FFormatMenu = new QMenu(this);
    FFormatMenu->setObjectName("CoordFormatPopup");
    auto* group = new QActionGroup(FFormatMenu);
    for (int format = 0; format < CoordFormatsCount; ++format) {
        QAction* item = FFormatMenu->addAction(QString::fromUtf8(CoordFormatNames[static_cast<std::size_t>(format)].data(),
                                                                 static_cast<qsizetype>(CoordFormatNames[static_cast<std::size_t>(format)].size())));
        item->setCheckable(true);
        item->setData(format);
        group->addAction(item);
        // Connected to triggered, which a user's choice emits but setChecked does not.
        // SetCurCoordFormat can therefore update the check marks without setting off another
        // refresh.
        connect(item, &QAction::triggered, this, [this, format] {
            SetCurCoordFormat(static_cast<TCoordFormat>(format));
            ShowCoordInCurFormat();
        });
    }
    // Needs the filled menu, since it marks the item whose data equals the format.
    SetCurCoordFormat(0);

    connect(copy, &QPushButton::clicked, this, &TCoordView::CopyMolButtonClick);
    connect(paste, &QPushButton::clicked, this, &TCoordView::PasteMolButtonClick);
    connect(FFormatButton, &QPushButton::clicked, this, [this] {
        FFormatMenu->popup(FFormatButton->mapToGlobal(QPoint(FFormatButton->width() + 1, 0)));
    });
    // Changing the unit or either check box goes back to format 0 and rebuilds the text, replacing
    // what is in the memo.
    connect(FTypeList, &QListWidget::currentRowChanged, this, &TCoordView::SwitchToStandard);
    connect(FShowSeq, &QCheckBox::toggled, this, &TCoordView::SwitchToStandard);
    connect(FUseBondingData, &QCheckBox::toggled, this, &TCoordView::SwitchToStandard);
}

TCoordView::~TCoordView() = default;

void TCoordView::SetCurCoordFormat(TCoordFormat newformat) {
    FCurCoordFormat = newformat;
    for (QAction* item : FFormatMenu->actions()) item->setChecked(item->data().toInt() == newformat);
}

TCoordTextOptions TCoordView::TextOptions() const {
    TCoordTextOptions options;
    // Row 1 is "Bohrs"; any other state, including no current row, means angstroms.
    options.bohr = FTypeList->currentRow() == 1;
    options.showseq = FShowSeq->isChecked();
    options.showbonddata = FUseBondingData->isChecked();
    return options;
}

void TCoordView::SwitchToStandard() {
    SetCurCoordFormat(0);
    ShowCoordInCurFormat();
}

// Replaces the memo with text generated from the molecule. Clearing both FPasted and the modified
// state marks it as already in step, so UpdateCoordMol will not parse the program's own output.
void TCoordView::ShowCoordInCurFormat() {
    FCanConvertTextToCoords = CoordFormatConvertible(FCurCoordFormat);
    FPasted = false;
    FMemo->setPlainText(LinesText(CoordTextLines(FCurCoordFormat, TextOptions())));
    FMemo->document()->setModified(false);
    if (FContext.UpdateBruttoLabel) FContext.UpdateBruttoLabel();
}

void TCoordView::UpdateCoordMol() {
    auto status = [this](const std::string& text) {
        if (FContext.SetStatus) FContext.SetStatus(text);
    };
    status("");
    // Text in a format that cannot be read back is never parsed; the status says so and the
    // molecule stays as it is.
    if (!FCanConvertTextToCoords) {
        status(CoordTextNotConvertibleStatus);
        return;
    }
    // Pasting needs a flag of its own, because text set by setPlainText is not marked as modified
    // the way typed text is.
    if (!FPasted && !FMemo->document()->isModified()) return;
    // The unit is the one selected now, so the same numbers give a different molecule with "Bohrs"
    // selected than with "Angstroms".
    const TCoordTextToMolResult result = CoordTextToMolecule(TextLines(FMemo->toPlainText()), TextOptions().bohr);
    // Cleared even when the conversion changes nothing, so the same text is not parsed again on
    // the next call.
    FMemo->document()->setModified(false);
    FPasted = false;
    if (!result.changed) return;
    status(result.status);
    // The shown coordinates are updated before the scene is generated, and the redraw comes last
    // so that it shows the new scene.
    UpdateShownKoordinates();
    GenerateScene();
    if (FContext.Redraw) FContext.Redraw();
}

void TCoordView::CopyMolButtonClick() {
    // The whole text is copied whatever was selected before, and the selection is left covering
    // all of it.
    FMemo->selectAll();
    const QByteArray text = FMemo->toPlainText().toUtf8();
    Ui().SetClipboardText(std::string(text.constData(), static_cast<std::size_t>(text.size())));
}

// The first click pastes; a second one within PasteDoubleClickMs switches to the image view
// instead of pasting again. Pasting alone does not touch the molecule, which changes when
// UpdateCoordMol runs.
void TCoordView::PasteMolButtonClick() {
    const std::uint32_t now = GetTickCount();
    // The unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
    // gives 32 ms. An empty FLastPasteTick keeps the very first click from counting as a second
    // one.
    if (FLastPasteTick && now - *FLastPasteTick < PasteDoubleClickMs) {
        if (FContext.ShowImageView) FContext.ShowImageView();
        return;
    }
    FLastPasteTick = now;
    FMemo->setPlainText(QString::fromStdString(Ui().ClipboardText()));
    // Pasted text may be converted even if the format shown before could not be; the format
    // selected in the menu is left alone.
    FCanConvertTextToCoords = true;
    FPasted = true;
}

}  // namespace qm
