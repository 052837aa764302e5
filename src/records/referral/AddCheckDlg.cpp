/*
 * Builds the strike dialog in code and turns its radio buttons and comment into a TStrikeChoice.
 * The constructor only displays the total it is given, and the dialog changes no strikes itself.
 * The caller runs it and reads Choice() before destroying it, since the answer is taken straight
 * from the widgets.
 */
#include "records/referral/AddCheckDlg.h"

#include "records/referral/DialogButtonRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>

namespace {
// The activity's comment column.
constexpr int kCommentLength = 50;
}  // namespace

TAddCheckDlg::TAddCheckDlg(int total, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AddCheckDlg"));
    setWindowTitle(QStringLiteral("Add or Remove Strike"));
    auto* layout = new QVBoxLayout(this);
    CheckCountLabel = new QLabel(QStringLiteral("Applicant currently has ") + QString::number(total) +
                                     QStringLiteral(" Strike(s)"),
                                 this);
    CheckCountLabel->setObjectName(QStringLiteral("CheckCountLabel"));
    layout->addWidget(CheckCountLabel);
    // The three buttons share the dialog as parent, which makes Qt treat them as one exclusive
    // group: ticking one clears the others.
    auto radio = [this, layout](const char* name, const char* caption) {
        auto* button = new QRadioButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        layout->addWidget(button);
        return button;
    };
    AddCheckRadio = radio("AddCheckRadio", "Add a Strike");
    RemoveCheckRadio = radio("RemoveCheckRadio", "Remove a Strike");
    RemoveAllCheckRadio = radio("RemoveAllCheckRadio", "Remove all Strikes");
    // One button is ticked from the start, so Choice() has an action even if the user touches
    // nothing.
    AddCheckRadio->setChecked(true);
    layout->addWidget(new QLabel(QStringLiteral("Comment"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(kCommentLength);
    layout->addWidget(Edit1);
    std::tie(OKBtn, CancelBtn) = AddDialogButtonRow(*this, *layout);
}

TStrikeChoice TAddCheckDlg::Choice() const {
    TStrikeChoice choice;
    // Remove is the remaining case, reached when neither of the other two is ticked.
    choice.Action = AddCheckRadio->isChecked()         ? TStrikeAction::Add
                    : RemoveAllCheckRadio->isChecked() ? TStrikeAction::RemoveAll
                                                       : TStrikeAction::Remove;
    choice.Comment = Edit1->text();
    return choice;
}
