#pragma once
// A motion button of the picture: held while the left mouse button is down on it, even
// when the mouse leaves it, and released only by the release of that mouse button.
// Its held state is its Tag (1 held, 0 not); keys make it held the same way
// (SetHeld), which also shows it pressed.
#include <QToolButton>

#include <functional>

namespace qm {

class TLightButton : public QToolButton {
    Q_OBJECT
public:
    explicit TLightButton(QWidget* parent = nullptr);

    int Tag = 0;
    // Called on a left press and on the release of that press.
    std::function<void(TLightButton&)> OnPressed;
    std::function<void(TLightButton&)> OnReleased;

    bool Held() const { return Tag == 1; }
    // Tag := 1 or 0 and the button shown down or up.
    void SetHeld(bool held);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FMousePressed = false;
};

}  // namespace qm
