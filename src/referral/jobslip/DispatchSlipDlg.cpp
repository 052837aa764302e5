/*
 * Builds the small options dialog in code and carries a set of choices into its boxes and back.
 * Fill must run before the dialog is shown, because it also enables the address boxes, and Read
 * relies on that state when it collects the answers.
 */
#include "referral/jobslip/DispatchSlipDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TDispatchSlipDlg::TDispatchSlipDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DispatchSlipDlg"));
    setWindowTitle(QStringLiteral("Dispatch Slip Options"));
    auto* layout = new QGridLayout(this);
    // The object name is set beside the caption so that a box can be found by name whatever its
    // text says. The new widget belongs to the dialog, which deletes it.
    auto box = [&](const char* name, const QString& caption, int row) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        layout->addWidget(b, row, 0);
        return b;
    };
    auto status = [&](const char* name, int row) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        layout->addWidget(l, row, 1);
        return l;
    };
    SendEmailCB = box("SendEmailCB", QStringLiteral("Send Email"), 0);
    EmployerCB = box("EmployerCB", QStringLiteral("Include Employer Email Address"), 1);
    EmployerStatusLabel = status("EmployerStatusLabel", 1);
    ApplicantCB = box("ApplicantCB", QStringLiteral("Include Applicant Email Address"), 2);
    ApplicantStatusLabel = status("ApplicantStatusLabel", 2);
    AttachCB = box("AttachCB", QStringLiteral("Attach copy of dispatch slip to email"), 3);
    PrintCB = box("PrintCB", QStringLiteral("Print Dispatch Slip"), 4);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    layout->addWidget(OKBtn, 5, 1);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

// An address box is disabled when no address was found, and its label says so.
void TDispatchSlipDlg::Fill(const TDispatchSlipChoices& c) {
    SendEmailCB->setChecked(c.SendEmail);
    EmployerCB->setChecked(c.IncludeEmployer);
    EmployerCB->setEnabled(c.HasEmployer);
    ApplicantCB->setChecked(c.IncludeApplicant);
    ApplicantCB->setEnabled(c.HasApplicant);
    EmployerStatusLabel->setText(c.HasEmployer ? QStringLiteral("Available") : QStringLiteral("Not Available"));
    ApplicantStatusLabel->setText(c.HasApplicant ? QStringLiteral("Available") : QStringLiteral("Not Available"));
    AttachCB->setChecked(c.Attach);
    PrintCB->setChecked(c.Print);
}

// A ticked but disabled box counts as not chosen, so a recipient without an address is never
// included. HasEmployer and HasApplicant are left as the caller set them.
void TDispatchSlipDlg::Read(TDispatchSlipChoices& c) const {
    c.SendEmail = SendEmailCB->isChecked();
    c.IncludeEmployer = EmployerCB->isChecked() && EmployerCB->isEnabled();
    c.IncludeApplicant = ApplicantCB->isChecked() && ApplicantCB->isEnabled();
    c.Attach = AttachCB->isChecked();
    c.Print = PrintCB->isChecked();
}
