#include "app/ui/Help_u.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace qm {

namespace {

QPointer<QDialog>& SummaryWindow() {
    static QPointer<QDialog> window;
    return window;
}

}  // namespace

std::string MouseAndKeysSummary() {
    return "The picture\n"
           "\n"
           "Mouse\n"
           "  Right drag                 turn the molecule\n"
           "  Shift + right drag         move the molecule\n"
           "  Ctrl + right drag          turn the camera\n"
           "  Shift + Ctrl + right drag  move the camera closer or farther\n"
           "  Wheel                      move the camera closer or farther (Ctrl: 20 times faster)\n"
           "  Left click on an atom      select it (a second click deselects it)\n"
           "  Right click on empty space deselect all atoms\n"
           "\n"
           "Keys (while the picture is shown)\n"
           "  Left, Right (Num 4, 6)     turn about the vertical axis\n"
           "  Up, Down (Num 8, 2)        turn about the horizontal axis\n"
           "  Home, Page Up (Num 7, 9)   turn in the plane of the picture\n"
           "  Page Down, End (Num 3, 1)  move forward, backward\n"
           "  Shift                      slows every motion down\n"
           "  Ctrl+0, Ctrl+5 .. Ctrl+9   remember the camera; 0, 5 .. 9 bring it back\n"
           "  Space                      centre the molecule (Center)\n"
           "  Enter                      turn it to its best view (Best view)\n"
           "  Num 5                      make the centre of the molecule the centre of turning\n"
           "  Ctrl+Q                     draw the anti-aliased picture\n"
           "\n"
           "Files and views\n"
           "  Ctrl+O                     open a file\n"
           "  Ctrl+R                     open the last file again\n"
           "  Alt+1 .. Alt+5             picture, abstract, source, coordinates, picture with abstract\n"
           "  Ctrl+Alt+F                 show the frame rate\n"
           "  F1                         this summary\n";
}

void ShowContextHelp(QWidget* parent, int /*popup*/) {
    QPointer<QDialog>& window = SummaryWindow();
    if (window.isNull()) {
        window = new QDialog(parent, Qt::Window);
        window->setObjectName("MouseAndKeysWindow");
        window->setWindowTitle("Mouse and keys");
        auto* column = new QVBoxLayout(window);
        auto* text = new QPlainTextEdit(window);
        text->setObjectName("MouseAndKeysText");
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        text->setPlainText(QString::fromStdString(MouseAndKeysSummary()));
        column->addWidget(text);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
        QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::close);
        column->addWidget(buttons);
        window->resize(680, 560);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

QWidget* MouseAndKeysWindow() { return SummaryWindow().data(); }

}  // namespace qm
