/*
 * Asks for the surviving employer, confirms and runs the merge, all from one OK click.
 * MergeEmployer creates the dialog, names the employer to eliminate through SetEmployer and runs
 * it; OKButtonClick then goes through the search, the self-merge check, the confirmation and
 * TEmployerRecord::MergeEmployer. GoodEmployer carries the choice between these steps and back to
 * MergeEmployer, which reads it only after an accepted result.
 */
#include "records/employer/EmployerMergeDlg.h"

#include "components/search/tvnDBLookupDlg.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/employer/EmployerRecord.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TEmployerMergeDlg::TEmployerMergeDlg(TDatabase& targetDatabase, QWidget* parent) : QDialog(parent), TargetDatabase(targetDatabase) {
    setObjectName(QStringLiteral("EmployerMergeDlg"));
    setWindowTitle(QStringLiteral("Merge Employer"));
    auto* layout = new QVBoxLayout(this);
    auto* warning = new QLabel(QStringLiteral("Warning: This Employer Record will be eliminated. "), this);
    warning->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));
    layout->addWidget(warning);
    nameLabel_ = new QLabel(this);
    nameLabel_->setObjectName(QStringLiteral("EmployerLabel"));
    layout->addWidget(nameLabel_);
    auto* text = new QLabel(QStringLiteral("All associated information with the above employer will be merged with another Employer "
                                           "record (to be selected after pressing \"OK\").  Information to be merged will include:\n"
                                           "Office Address Information\nEmployees / Employment History\nContract Information\nNotes\n"
                                           "Aliases\nContacts/Personnel\nJob Requests"),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);

    EmployerLookup = new TtvnDBLookupDlg(this);
    EmployerLookup->SearchFormClassName = QStringLiteral("TtvnEmployerSearchForm");
    EmployerLookup->SearchAction = saDoNothing;
    EmployerLookup->DataBaseName = TargetDatabase.DatabaseName;
    // Wired to OKButtonClick rather than to accept, so the dialog closes as accepted only after
    // the merge has been done.
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Has to run before exec: BadEmployer is what OKButtonClick compares, shows and merges away, while
// the name serves the label alone.
void TEmployerMergeDlg::SetEmployer(const QString& code, const QString& name) {
    BadEmployer = code;
    nameLabel_->setText(QStringLiteral("Employer: ") + name);
}

void TEmployerMergeDlg::OKButtonClick() {
    // Any way out of the steps below closes the dialog as cancelled unless a step says otherwise.
    setResult(QDialog::Rejected);
    try {
        EmployerLookup->SetExtraFieldValues({QStringLiteral("EMPLOYER_CODE ! ") + GoodEmployer});
        QString chosen;
        // The handler writes into a local of this click, so it is set again on each click before
        // Execute runs.
        EmployerLookup->OnAfterRecordSelection = [&chosen](QObject*, TDataSet& row) {
            chosen = row.FieldByName(QStringLiteral("EMPLOYER_CODE"))->AsString();
        };
        // An empty code counts as no choice, so a blank never reaches the merge.
        if (!EmployerLookup->Execute() || chosen.isEmpty()) {
            reject();
            return;
        }
        GoodEmployer = chosen;
        // Case is ignored, so "acme" and "ACME" are one employer. TEmployerRecord::MergeEmployer
        // refuses this too, but its exception would end in the catch below and close the dialog;
        // testing here lets the person choose again.
        if (GoodEmployer.compare(BadEmployer, Qt::CaseInsensitive) == 0) {
            MessageDlg(QStringLiteral("An Employer cannot be merged into itself. Please select a different employer to merge into or "
                                      "click 'Cancel' to exit."),
                       mtWarning, TMsgDlgButtons{mbOK});
            // Neither accept nor reject is called, so the dialog stays open for another try.
            return;
        }
        if (MessageDlg(QStringLiteral("You are going to merge Employer: ") + BadEmployer + QStringLiteral(" with ") + GoodEmployer +
                           QStringLiteral(".\nEmployer: ") + BadEmployer +
                           QStringLiteral(" will be deleted, and all detail information will be merged with Employer: ") +
                           GoodEmployer + QStringLiteral("\nDo you want to continue?"),
                       mtConfirmation, TMsgDlgButtons{mbYes, mbNo}) != mrYes) {
            GoodEmployer.clear();
            reject();
            return;
        }
        // The merge is already committed when this returns; the success message and accept come
        // after it.
        TEmployerRecord(TargetDatabase).MergeEmployer(GoodEmployer, BadEmployer);
        MessageDlg(QStringLiteral("Merge successful.  An alternative name was added to reflect the merged employer.  Please review "
                                  "Offices, and Alternative Names and remove any unwanted entries or duplicates."),
                   mtInformation, TMsgDlgButtons{mbOK});
        accept();
    } catch (const std::exception& e) {
        // Errors are caught here because Qt does not support exceptions leaving a slot.
        // GoodEmployer is cleared so that the dialog names no survivor for a merge that failed.
        GoodEmployer.clear();
        MessageDlg(QStringLiteral("Merge Failed: ") + QString::fromUtf8(e.what()), mtError, TMsgDlgButtons{mbOK});
        reject();
    }
}

QString MergeEmployer(const QString& code, const QString& name, TDatabase& database) {
    TEmployerMergeDlg dialog(database);
    dialog.SetEmployer(code, name);
    // An accepted dialog has a non-empty GoodEmployer, so an empty return can only mean that no
    // merge was made.
    return dialog.exec() == QDialog::Accepted ? dialog.GoodEmployer : QString();
}
