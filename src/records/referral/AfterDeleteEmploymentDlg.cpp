/*
 * Builds a dialog of optional follow-up steps from a TAfterDeleteChoice and returns a copy holding
 * the user's answers. The Show flags decide which parts are visible, but every widget is created
 * regardless, so Choice() can read them all without null checks. Nothing is carried out here; the
 * caller acts on the returned choice.
 */
#include "records/referral/AfterDeleteEmploymentDlg.h"

#include "records/referral/DialogButtonRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

namespace {
// The panel gets its own layout at once because Check adds its box through panel->layout(), which
// would otherwise be null.
QWidget* Panel(QWidget* parent, QVBoxLayout* layout, const char* name, bool shown) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    new QVBoxLayout(panel);
    panel->setVisible(shown);
    layout->addWidget(panel);
    return panel;
}
QCheckBox* Check(QWidget* panel, const char* name, const char* caption) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), panel);
    box->setObjectName(QString::fromLatin1(name));
    // Boxes made here start ticked, even in a hidden panel, so accepting the dialog untouched asks
    // for each step offered.
    box->setChecked(true);
    panel->layout()->addWidget(box);
    return box;
}
}  // namespace

TAfterDeleteEmploymentDlg::TAfterDeleteEmploymentDlg(const TAfterDeleteChoice& choice, QWidget* parent)
    : QDialog(parent), choice_(choice) {
    setObjectName(QStringLiteral("AfterDeleteEmploymentDlg"));
    setWindowTitle(QStringLiteral("Adjust Registration and Job Request"));
    auto* layout = new QVBoxLayout(this);
    ReqPanel = Panel(this, layout, "ReqPanel", choice.ShowRequest);
    cbAdjustRequest = Check(ReqPanel, "cbAdjustRequest", "Adjust the job request (one position open again)");
    RegPanel = Panel(this, layout, "RegPanel", choice.ShowRegistration);
    cbActivateRegistration = Check(RegPanel, "cbActivateRegistration", "Re-activate the registration");
    RegPanel->layout()->addWidget(new QLabel(QStringLiteral("Comment"), RegPanel));
    Edit1 = new QLineEdit(choice.Comment, RegPanel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(50);  // the activity's comment column
    RegPanel->layout()->addWidget(Edit1);
    StatusChangePanel = Panel(this, layout, "StatusChangePanel", choice.ShowStatus);
    cbChangeAppStatus = Check(StatusChangePanel, "cbChangeAppStatus", "Change the applicant's status to UNEMPLOYED");
    cbClearCurrentEmployer = new QCheckBox(QStringLiteral("Clear the member's current employer"), this);
    cbClearCurrentEmployer->setObjectName(QStringLiteral("cbClearCurrentEmployer"));
    // Created without Check, this box starts unticked: clearing the employer has to be chosen
    // deliberately.
    cbClearCurrentEmployer->setVisible(choice.ShowClearEmployer);
    layout->addWidget(cbClearCurrentEmployer);
    std::tie(OKBtn, CancelBtn) = AddDialogButtonRow(*this, *layout);
}

TAfterDeleteChoice TAfterDeleteEmploymentDlg::Choice() const {
    // Starting from the stored copy carries the Show flags along with the answers. They matter to
    // the caller because hiding a panel does not untick its box: with ShowRequest false,
    // AdjustRequest still comes back true.
    TAfterDeleteChoice choice = choice_;
    choice.AdjustRequest = cbAdjustRequest->isChecked();
    choice.ActivateRegistration = cbActivateRegistration->isChecked();
    choice.ChangeStatus = cbChangeAppStatus->isChecked();
    choice.ClearCurrentEmployer = cbClearCurrentEmployer->isChecked();
    choice.Comment = Edit1->text();
    return choice;
}
