#pragma once
// The common window operations (foundation/ui/BasicHelpers_u_windows.h) as methods of a
// window, for windows that offer them under their own names: each only forwards.
#include <QWidget>

#include "foundation/ui/BasicHelpers_u_windows.h"

namespace qm {

template <class TForm>
class TFormHelperMethods {
public:
    void hfSafeShow() { qm::hfSafeShow(Form()); }
    void hfShowModalGoodAndSafe() { qm::hfShowModalGoodAndSafe(Form()); }
    bool hfCheckNotShownYetAndExpand() { return qm::hfCheckNotShownYetAndExpand(Form()); }
    bool hfSafeCheckShowMaybeExpand() { return qm::hfSafeCheckShowMaybeExpand(Form()); }
    bool hfSafeCheckShowModalMaybeExpand() { return qm::hfSafeCheckShowModalMaybeExpand(Form()); }
    void hfAlignForm() { qm::hfAlignForm(Form()); }
    void hfAlignForm(double kx, double ky) { qm::hfAlignForm(Form(), kx, ky); }

private:
    QWidget& Form() { return static_cast<TForm&>(*this); }
};

}  // namespace qm
