#pragma once
// The "Save picture" dialog: the picture of the shown molecule at a chosen size as BMP,
// JPEG, GIF or SVG (the vector format in place of Windows metafiles, whose formal size
// is the size the document declares), one file or, in multi-file mode, one numbered
// file for every job of the loaded result data (styles/savepicture_u.h writes them).
//
// The window lives for the whole run; each entry sets only the sizes, and the chosen
// format and check boxes stay as the user left them. With "Keep proportional" the
// heights follow the widths at the entry's ratio. Save asks for the file (the extension
// added to a name without one), asks before overwriting an existing file, writes and
// closes; a size that is no integer or below 1 is refused with a message and the window
// stays open, as it does when the file question is cancelled.
#include <QDialog>

#include <cstdint>
#include <string>

#include "styles/savepicture_u.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class TSavepicturedialog : public QDialog {
    Q_OBJECT
public:
    explicit TSavepicturedialog(QWidget* parent = nullptr);
    ~TSavepicturedialog() override;

    // The size of the main picture, set by the caller before each entry.
    std::int32_t formwidth = 0;
    std::int32_t formheight = 0;
    // formheight / formwidth, the ratio kept while "Keep proportional" is on.
    double kformh = 1;
    bool FMultFiles = false;
    // The anti-aliasing choice, taken when Save is pressed.
    bool FSizeSoft = true;

    // Single-picture mode and multi-file mode: the sizes from formwidth and formheight,
    // then the modal window.
    void Execute();
    void ExecMultFileSaving();

    // Write the picture, or the numbered pictures in multi-file mode, in one format.
    bool SaveAsBitmap(const std::string& name);
    bool SaveAsJPEG(const std::string& name);
    bool SaveAsGIF(const std::string& name);
    bool SaveAsMetafile(const std::string& name);

    // The handlers.
    void WatchEnabled();
    void watchpicheight();
    void watchformheight();
    void proportcheckClick();
    void SaveTypeGroupClick();
    void savebuttonClick();
    void CancelButtonClick();

    TPictureFormat Format() const;
    void SetFormat(TPictureFormat format);

    QGroupBox* SaveTypeGroup = nullptr;
    QRadioButton* SaveTypeButtons[4] = {};
    QLineEdit* picwidthedit = nullptr;
    QLineEdit* picheightedit = nullptr;
    QLineEdit* formwidthedit = nullptr;
    QLineEdit* formheightedit = nullptr;
    QLabel* formsizelabels[3] = {};
    QCheckBox* proportcheck = nullptr;
    QCheckBox* cutpiccheck = nullptr;
    QCheckBox* TempImEnlargeCheck = nullptr;
    QCheckBox* TranspCheck = nullptr;
    QPushButton* savebutton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void Enter(bool multfiles);
    // Detaches or attaches the change handlers of the two width edits.
    void SetWidthHandlers(bool attached);
    bool Save(TPictureFormat format, const std::string& name);

    TPictureSaveParams params_;
    bool widthhandlers_ = false;
};

// The one "Save picture" dialog, made on first use (at start-up by CreateStyleForms).
TSavepicturedialog& Savepicturedialog();

}  // namespace qm
