// The views of an opened file: the abstract, and what the result tree's nodes show in
// the views when they get the focus.
#include <QFontDatabase>
#include <QPlainTextEdit>

#include "app/ui/Form.h"
#include "results/parserlist_u.h"
#include "results/resultdata_store.h"
#include "results/sourcelines.h"

namespace qm {

void TMainForm::BuildViews() {
    FConspectMemo = new QPlainTextEdit(this);
    FConspectMemo->setObjectName("ConspectMemo");
    FConspectMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FConspectMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    AddView(1, FConspectMemo);
}

void TMainForm::AssignConspect(const TParserList& newconspect) {
    FConspectMemo->setPlainText(newconspect.GetStringList().join(QLatin1Char('\n')));
}

void TMainForm::AssignSourceLines(std::int32_t sourcebeg, std::int32_t sourcelast,
                                  const TSourceLinesArray* sourcelines) {
    if (ResultData.FDoNotShowSource) return;
    FSourceBeg = sourcebeg;
    FSourceLast = sourcelast;
    FSourceLines = sourcelines;
    FSourceLinesChanged = true;
}

void TMainForm::GeometryChanged() {}

}  // namespace qm
