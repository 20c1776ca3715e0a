// The start-up of the styles' and pictures' windows.
#include "styles/ui/styleforms.h"

#include "app/ui/Form.h"
#include "app/ui/Form_links.h"
#include "styles/ui/imcap_u.h"
#include "styles/ui/pendialog_u.h"
#include "styles/ui/savepicture.h"

namespace qm {

// Calling the three accessors is enough to make the windows. The links look their window up again
// at each call instead of keeping a reference from start-up.
void CreateStyleForms(TMainForm& /*mainform*/) {
    pendialogform();
    Savepicturedialog();
    ImCapForm();
    MainFormLinks.SavePicture = [](int width, int height) {
        TSavepicturedialog& dialog = Savepicturedialog();
        dialog.formwidth = width;
        dialog.formheight = height;
        dialog.Execute();
    };
    MainFormLinks.CaptureImage = [](int width, int height) { ImCapForm().Execute(width, height); };
    MainFormLinks.EditPen = [](TPen& pen) {
        Tpendialogform& dialog = pendialogform();
        dialog.setpen(pen);
        // A cancelled dialog returns before the assignment, so the caller's pen stays as it was.
        if (!dialog.Execute()) return false;
        pen = dialog.fpen;
        return true;
    };
}

}  // namespace qm
