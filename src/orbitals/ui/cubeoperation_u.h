#pragma once
// TChooseOpForm ("Cubes operation"): two cube jobs and an operation for the grid
// arithmetic. The lists show the main geometry's name of every cube job, in job order.
#include <QDialog>
#include <QPointer>

#include "results/CubeOperation_u.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qm {

class TResultData;

class TChooseOpForm : public QDialog {
    Q_OBJECT
public:
    explicit TChooseOpForm(QWidget* parent = nullptr);

    // Modal. True after "Ok" with cube1 and cube2 the job indices in `store` of the two
    // chosen cube jobs and the operation; false after "Cancel" or without cube jobs.
    // "Ok" refuses a "Divide by:" text that is not a number or is 0 with a message.
    bool GetOperation(const TResultData& store, std::int32_t& cube1, std::int32_t& cube2, TCubeOperation& operation);

    QListWidget* ListBox1 = nullptr;  // "First cube"
    QListWidget* ListBox2 = nullptr;  // "Second cube"
    QComboBox* Combobox1 = nullptr;   // "Operation:"
    QLabel* Label4 = nullptr;         // "Multiply by:" / "Divide by:"
    QLineEdit* Edit1 = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Combobox1Click();
    void TryOk();
};

TChooseOpForm& ChooseOpForm();

}  // namespace qm
