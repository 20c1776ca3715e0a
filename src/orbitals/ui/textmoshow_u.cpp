// The orbitals-as-input-text window.
#include "orbitals/ui/textmoshow_u.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/ui/BasicHelpers_u_windows.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "foundation/withtext.h"
#include "orbitals/resultdata_orbitals.h"
#include "orbitals/ui/orbital_window_parts.h"
#include "platform/help_pages.h"
#include "platform/program_files.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// Shows the orbitals of a list as program input text and rebuilds that text whenever the user
// changes a choice. ShowOrbitals has to come first: it keeps a pointer to the caller's list and
// sets the controls to suit the list and the format. From then on the controls hold the state:
// Regenerate calls GetMosText, which reads them through Options, limits the counts to what the
// list has and hands over to the free function of the same name. Copying takes the text on
// display, while saving generates it anew.
std::int32_t CountOf(const QLineEdit& edit) {
    std::int32_t n = 0;
    return TryStrToInt(CuttenString(edit.text().toStdString()), n) ? n : 0;
}

// Ends each line with a newline, the last one too; no lines give an empty text.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace

TTextMOShowForm::TTextMOShowForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Molecular orbitals in input format"));
    auto* box = new QVBoxLayout(this);
    auto* controls = new QGridLayout();
    PrintCoordsBox = new QCheckBox(QStringLiteral("Print atomic coordinates"), this);
    PrintBasisBox = new QCheckBox(QStringLiteral("Print the basis set as non-standard"), this);
    controls->addWidget(PrintCoordsBox, 0, 0);
    controls->addWidget(PrintBasisBox, 1, 0);
    FunctionsGroup = new QGroupBox(this);
    auto* radios = new QVBoxLayout(FunctionsGroup);
    KeepSphericalRadio = new QRadioButton(QStringLiteral("Keep them as spherical"), FunctionsGroup);
    ConvertCartesianRadio = new QRadioButton(QStringLiteral("Convert them into Cartesian"), FunctionsGroup);
    radios->addWidget(KeepSphericalRadio);
    radios->addWidget(ConvertCartesianRadio);
    controls->addWidget(FunctionsGroup, 0, 1, 2, 1);
    controls->addWidget(new QLabel(QStringLiteral("Number of alpha MOs to be printed "), this), 0, 2);
    AlphaEdit = new QLineEdit(this);
    controls->addWidget(AlphaEdit, 0, 3);
    controls->addWidget(new QLabel(QStringLiteral("Number of beta MOs to be printed  "), this), 1, 2);
    BetaEdit = new QLineEdit(this);
    controls->addWidget(BetaEdit, 1, 3);
    box->addLayout(controls);
    Memo1 = TextMemo(this);
    box->addWidget(Memo1, 1);
    auto* buttons = new QHBoxLayout();
    UpdateButton = new QPushButton(QStringLiteral("Update"), this);
    CopyButton = new QPushButton(QStringLiteral("Copy"), this);
    SaveButton = new QPushButton(QStringLiteral("Save to file"), this);
    HelpButton = new QPushButton(QStringLiteral("Help"), this);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    for (QPushButton* b : {UpdateButton, CopyButton, SaveButton, HelpButton, CloseButton}) buttons->addWidget(b);
    box->addLayout(buttons);
    resize(800, 600);
    AlignResizeForm(*this, 0.9, 450);

    // clicked is emitted for the user's clicks but not for setChecked, so ShowOrbitals can set all
    // the controls and generate the text once at its end. With toggled it would be rebuilt in
    // between, from half-set controls.
    connect(PrintCoordsBox, &QCheckBox::clicked, this, [this] { Regenerate(); });
    connect(PrintBasisBox, &QCheckBox::clicked, this, [this] { Regenerate(); });
    connect(KeepSphericalRadio, &QRadioButton::clicked, this, [this] { Regenerate(); });
    connect(ConvertCartesianRadio, &QRadioButton::clicked, this, [this] { Regenerate(); });
    connect(UpdateButton, &QPushButton::clicked, this, [this] { Regenerate(); });
    // A typed count takes effect on Enter or "Update", not at each keystroke.
    connect(AlphaEdit, &QLineEdit::returnPressed, this, [this] { Regenerate(); });
    connect(BetaEdit, &QLineEdit::returnPressed, this, [this] { Regenerate(); });
    connect(CopyButton, &QPushButton::clicked, this, [this] {
        Memo1->selectAll();
        // Copies what the memo shows, so a count typed but not yet confirmed is not in it.
        Ui().SetClipboardText(Memo1->toPlainText().toStdString());
    });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveToFile(); });
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowHelpPage("help/printmos.html"); });
    // Only hides the window: the controls and the pointer to the list stay until the next
    // ShowOrbitals.
    connect(CloseButton, &QPushButton::clicked, this, [this] { hide(); });
}

void TTextMOShowForm::ShowOrbitals(const TOrbitalsMatrixList& orbitals, ttextmoformat orbformat) {
    const std::string refusal = MosTextRefusal(orbitals);
    // Thrown before any field or control is changed, which is what leaves an open window as it
    // was.
    if (!refusal.empty()) throw Exception(refusal);
    forbitals = &orbitals;
    FFormat = orbformat;
    const TMosTextSpherical spherical = MosTextSphericalFunctions(orbitals);
    FOrbitalsContainInternalFuncs = spherical.has;
    FunctionsGroup->setTitle(QString::fromStdString(spherical.caption));
    FunctionsGroup->setEnabled(spherical.has);
    if (spherical.has) {
        // For GAMESS the functions are always converted, so keeping them spherical is disabled and
        // the Cartesian choice is ticked. The other format starts with spherical functions and
        // leaves both choices open.
        const bool gamess = orbformat == ttextmoformat::tmGAMESS;
        KeepSphericalRadio->setEnabled(!gamess);
        ConvertCartesianRadio->setEnabled(true);
        (gamess ? ConvertCartesianRadio : KeepSphericalRadio)->setChecked(true);
    } else {
        KeepSphericalRadio->setEnabled(false);
        ConvertCartesianRadio->setEnabled(false);
    }
    PrintCoordsBox->setChecked(true);
    PrintBasisBox->setChecked(true);
    const TMosTextOptions defaults = DefaultMosTextOptions(orbitals, orbformat);
    AlphaEdit->setText(QString::number(defaults.alphacount));
    const bool beta = MosTextHasBetaCount(orbitals);
    BetaEdit->setEnabled(beta);
    // Without a separate beta count the edit is disabled and shows 0; Options and GetMosText go by
    // that enabled state.
    BetaEdit->setText(QString::number(beta ? defaults.betacount : 0));
    // Needed explicitly, since the settings made above emit none of the connected signals. It
    // comes before showing, so the window opens with its text ready.
    Regenerate();
    hfSafeShow(*this);
}

TMosTextOptions TTextMOShowForm::Options() const {
    TMosTextOptions options;
    options.printcoords = PrintCoordsBox->isChecked();
    options.printbasis = PrintBasisBox->isChecked();
    // The format decides first, so GAMESS converts whatever the radio buttons say, even when the
    // whole group is disabled.
    options.converttocartesian = FFormat == ttextmoformat::tmGAMESS || ConvertCartesianRadio->isChecked();
    options.alphacount = CountOf(*AlphaEdit);
    options.betacount = BetaEdit->isEnabled() ? CountOf(*BetaEdit) : 0;
    return options;
}

std::vector<std::string> TTextMOShowForm::GetMosText() {
    // Before the first ShowOrbitals there is no list, and the text is empty.
    if (forbitals == nullptr) return {};
    TMosTextOptions options = Options();
    // A count beyond its set writes the whole set; the edit shows it.
    const auto clamp = [](QLineEdit& edit, std::int32_t& count, std::int32_t available) {
        if (count <= available) return;
        count = available;
        edit.setText(QString::number(count));
    };
    // Matrix 0 holds the alpha set and matrix 1 the beta set. If 500 is typed and the set has 120
    // orbitals, 120 are written and the edit changes to 120. setText does not emit returnPressed,
    // so this starts no second run.
    clamp(*AlphaEdit, options.alphacount, forbitals->GetMatrix(0).FXCount);
    // Matrix 1 is asked for only when the list has a beta count, as shown by the enabled edit.
    if (BetaEdit->isEnabled()) clamp(*BetaEdit, options.betacount, forbitals->GetMatrix(1).FXCount);
    // The qm:: is required: inside the class the plain name finds this member, which takes no
    // arguments.
    return qm::GetMosText(*forbitals, FFormat, options);
}

void TTextMOShowForm::Regenerate() {
    // Disabling the box keeps its tick, so the earlier choice is back when the coordinates are
    // switched on again.
    PrintBasisBox->setEnabled(PrintCoordsBox->isChecked());
    SetMemoLines(*Memo1, GetMosText());
}

void TTextMOShowForm::SaveToFile() {
    std::string name = Ui().AskSaveFileName("Save to file", "Text file (.txt) (*.txt);;Any file (*)");
    // An empty name means that no file was chosen, and nothing is written.
    if (name.empty()) return;
    name = AddExt(name, "txt");
    std::string error;
    // The text is made from the controls at this moment, so a count typed without Enter does reach
    // the file, even if the memo still shows the earlier text. A failed write is reported to the
    // user with its message.
    if (!WriteFileAtomically(name, JoinLines(GetMosText()), &error)) Ui().ShowError(error);
}

TTextMOShowForm& TextMOShowForm() {
    static QPointer<TTextMOShowForm> window;
    return LongLivedWindow(window);
}

}  // namespace qm
