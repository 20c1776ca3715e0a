#include "platform/ui/qt_ui_services.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMessageBox>
#include <QStringDecoder>

namespace qm {

QString ToDisplayText(const std::string& text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (!utf8.hasError()) return s;
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

namespace {
QWidget* Parent() { return QApplication::activeWindow(); }
}  // namespace

void QtUiServices::ShowMessage(const std::string& text) {
    QMessageBox::information(Parent(), kProductName, ToDisplayText(text));
}
void QtUiServices::ShowWarning(const std::string& text) {
    QMessageBox::warning(Parent(), kProductName, ToDisplayText(text));
}
void QtUiServices::ShowError(const std::string& text) {
    QMessageBox::critical(Parent(), kProductName, ToDisplayText(text));
}
void QtUiServices::ShowHint(const std::string& text) {
    if (hintSink_) hintSink_(text);
}
bool QtUiServices::AskQuestion(const std::string& text, bool defaultAnswer) {
    const auto def = defaultAnswer ? QMessageBox::Yes : QMessageBox::No;
    return QMessageBox::question(Parent(), kProductName, ToDisplayText(text), QMessageBox::Yes | QMessageBox::No,
                                 def) == QMessageBox::Yes;
}
Answer QtUiServices::AskYesNoCancel(const std::string& text, Answer defaultAnswer) {
    const QMessageBox::StandardButton def = defaultAnswer == Answer::Yes  ? QMessageBox::Yes
                                            : defaultAnswer == Answer::No ? QMessageBox::No
                                                                          : QMessageBox::Cancel;
    switch (QMessageBox::question(Parent(), kProductName, ToDisplayText(text),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, def)) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        default: return Answer::Cancel;
    }
}
void QtUiServices::Beep() { QApplication::beep(); }
std::unique_ptr<ProgressView> QtUiServices::CreateProgressView(ProgressKind kind) {
    if (progressFactory_) return progressFactory_(kind);
    return UiServices::CreateProgressView(kind);
}
void QtUiServices::SetClipboardText(const std::string& text) {
    QApplication::clipboard()->setText(ToDisplayText(text));
}
std::string QtUiServices::ClipboardText() { return QApplication::clipboard()->text().toStdString(); }
void QtUiServices::SetClipboardImage(const QImage& image) { QApplication::clipboard()->setImage(image); }

}  // namespace qm
