// Pieces the orbital windows share.
#include "orbitals/ui/orbital_window_parts.h"

#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qm {

// Builds the unwrapped text view, fills it from lines and adds centred buttons; the style hint
// lets Qt substitute another fixed-width font where "Monospace" is missing.
QPlainTextEdit* TextMemo(QWidget* parent) {
    auto* m = new QPlainTextEdit(parent);
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    m->setFont(font);
    return m;
}

void SetMemoLines(QPlainTextEdit& memo, const std::vector<std::string>& lines) {
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The break goes before each line but the first: "a", "b" become "a\nb", and no lines
        // empty the memo.
        if (i > 0) text += QLatin1Char('\n');
        text += QString::fromStdString(lines[i]);
    }
    memo.setPlainText(text);
}

QPushButton* AddCentredButton(QBoxLayout& box, QWidget* parent, const char* text) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    auto* row = new QHBoxLayout();
    row->addStretch();
    row->addWidget(button);
    row->addStretch();
    box.addLayout(row);
    return button;
}

}  // namespace qm
