#pragma once
// The "Image capture" dialog: the picture of the shown molecule on the clipboard at a
// chosen size, as a bitmap, a JPEG picture or an SVG document with labels and lines as
// vectors. Its question of size and options also serves the result window's saving of
// pictures of all cube jobs (GetImageSaveParameters).
//
// The track bar sets the size as 0 to 4 times the reference size in steps of 0.1
// (position 10 is the reference size); typing a width sets the height at the
// reference's ratio and moves the track bar. Ok needs integer sizes of at least 1 x 1
// (otherwise a message, and the window stays open).
#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace qm {

class TImCapForm : public QDialog {
    Q_OBJECT
public:
    explicit TImCapForm(QWidget* parent = nullptr);
    ~TImCapForm() override;

    // The reference width and height / width.
    std::int32_t FFormW = 0;
    double FKFormH = 1;
    // Set by Ok.
    bool FRes = false;

    // The modal question; true after Ok with the chosen size and options, false after
    // Cancel with the outputs untouched. The SVG choice is offered only when the caller
    // allows it and the scene has something to draw as vectors (HasMetObjects).
    bool GetImageSaveParameters(std::int32_t formwidth, std::int32_t formheight, bool cansavemetafile,
                                std::int32_t& newwidth, std::int32_t& newheight, bool& savemetafile, bool& savejpg,
                                bool& saveantialias, bool& cropedges);
    // Asks (SVG allowed) and, after Ok, copies the picture.
    void Execute(std::int32_t formwidth, std::int32_t formheight);
    // Renders and copies, then the main picture is drawn again.
    void CopyToClipbrd(std::int32_t wid, std::int32_t hei, bool savemet, bool savejpg, bool saveantial,
                       bool cropedges);

    // The handlers.
    void SizeTrackChange();
    void WatchHeight();
    void copymetcheckClick();

    QSlider* SizeTrack = nullptr;
    QLineEdit* picwidthedit = nullptr;
    QLineEdit* picheightedit = nullptr;
    QCheckBox* copymetcheck = nullptr;
    QCheckBox* CopyJPGCheck = nullptr;
    QCheckBox* TempImEnlargeCheck = nullptr;
    QCheckBox* CropEdgesCheck = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OkClick();

    bool trackhandler_ = true;
    bool widthhandler_ = true;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};

// The one "Image capture" dialog, made on first use (at start-up by CreateStyleForms).
TImCapForm& ImCapForm();

}  // namespace qm
