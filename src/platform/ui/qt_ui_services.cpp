#include "platform/ui/qt_ui_services.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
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
void QtUiServices::SetClipboardData(const std::vector<TClipboardFormat>& formats) {
    auto data = std::make_unique<QMimeData>();
    for (const TClipboardFormat& f : formats)
        data->setData(QString::fromStdString(f.mime),
                      QByteArray(f.bytes.data(), static_cast<qsizetype>(f.bytes.size())));
    QApplication::clipboard()->setMimeData(data.release());
}
std::string QtUiServices::AskOpenFileName(const std::string& caption, const std::string& filter) {
    return QFileDialog::getOpenFileName(Parent(), ToDisplayText(caption), QString(), ToDisplayText(filter))
        .toStdString();
}
std::string QtUiServices::AskSaveFileName(const std::string& caption, const std::string& filter) {
    // The caller adds the extension and asks about an existing file itself.
    return QFileDialog::getSaveFileName(Parent(), ToDisplayText(caption), QString(), ToDisplayText(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite)
        .toStdString();
}
bool QtUiServices::OpenDocument(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace qm
