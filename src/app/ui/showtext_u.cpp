/*
 * Puts report text into read-only memo windows and shows them without blocking the caller. Both
 * window classes build on one base that creates the memo and the button and replaces the whole
 * text in Fill. ShowText fills first, then shows and raises, so a window that is already open
 * changes its text and comes to the front. The accessor functions at the end create each window on
 * first call and return that same one while it lives.
 */
#include "app/ui/showtext_u.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "app/ui/Form.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "platform/ui/qt_ui_services.h"

namespace qm {

// Qt::Window keeps this a separate top-level window although it has a parent, which still owns and
// deletes it.
TTextMemoWindow::TTextMemoWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    resize(420, 300);
    auto* column = new QVBoxLayout(this);
    FMemo = new QPlainTextEdit(this);
    FMemo->setObjectName("Memo1");
    FMemo->setReadOnly(true);
    FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FMemo->setFont(StandardBoldFont());
    column->addWidget(FMemo, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    FClose = new QPushButton("Close", this);
    row->addWidget(FClose);
    column->addLayout(row);
    connect(FClose, &QPushButton::clicked, this, [this] { hide(); });
}

std::vector<std::string> TTextMemoWindow::Lines() const {
    std::vector<std::string> lines;
    const QString text = FMemo->toPlainText();
    // Splitting an empty string would give one empty line, so an empty memo is answered here with
    // no lines. A memo filled with a single empty line therefore also reads back as none.
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
    return lines;
}

void TTextMemoWindow::Fill(const std::vector<std::string>& lines, const std::string& caption) {
    setWindowTitle(ToDisplayText(caption));
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) text.push_back(ToDisplayText(line));
    FMemo->setPlainText(text.join('\n'));
}

TShowTextForm::TShowTextForm(QWidget* parent) : TTextMemoWindow(parent) { setObjectName("ShowTextForm"); }

void TShowTextForm::ShowText(const std::vector<std::string>& text, const std::string& formcaption) {
    Fill(text, formcaption);
    show();
    raise();
}

void TShowTextForm::ShowText(const std::vector<std::string>& text, int newformwidth, int newformheight,
                             const std::string& formcaption) {
    // Resized before AlignForm, so that the placement works with the new size. The size stays for
    // later calls without one.
    resize(newformwidth, newformheight);
    AlignForm(*this, 0, -0.8);
    ShowText(text, formcaption);
}

TSimpeTextShowForm::TSimpeTextShowForm(QWidget* parent) : TTextMemoWindow(parent) {
    setObjectName("SimpeTextShowForm");
}

void TSimpeTextShowForm::ShowText(const std::vector<std::string>& strlist, const std::string& newcaption) {
    Fill(strlist, newcaption);
    // Placed again on each call, so a window the user has moved does not keep its position.
    AlignForm(*this);
    show();
    raise();
}

TShowTextForm& ShowTextForm() {
    // The parent deletes its children; QPointer then turns null and the next call builds a new
    // window instead of returning a dangling reference.
    static QPointer<TShowTextForm> form;
    if (form.isNull()) {
        form = new TShowTextForm(MainForm);
        AlignForm(*form, 0, -0.8);
    }
    return *form;
}

TSimpeTextShowForm& SimpeTextShowForm() {
    static QPointer<TSimpeTextShowForm> form;
    if (form.isNull()) form = new TSimpeTextShowForm(MainForm);
    return *form;
}

}  // namespace qm
