/*
 * Keeps a typed name and a found member side by side while one edit box shows whichever the check
 * box selects. Setup loads the starting state; a click on the check box then swaps the text and
 * opens the search when no member is known yet. OK closes the dialog only when the selected side
 * is filled in, and MemberChosen and NameText then give the result.
 */
#include "records/employer/ContactEntryDlg.h"

#include "components/search/tvnDBLookupDlg.h"
#include "db/connection/ProgramDatabaseName.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/controls/ClickGuard.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TContactEntryDlg::TContactEntryDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ContactEntryDlg"));
    DatabaseName = ProgramDatabaseName();
    setWindowTitle(QStringLiteral("Enter Contact Info:"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    // The limit also cuts text set by code, so a longer member name is shortened in the box and in
    // NameText, while MemberLookupName keeps it whole.
    NameEdit->setMaxLength(50);
    form->addRow(QStringLiteral("Name of Contact:"), NameEdit);
    layout->addLayout(form);
    MemberCheck = new QCheckBox(QStringLiteral("This person is listed in the Membership Database"), this);
    MemberCheck->setObjectName(QStringLiteral("MemberCheck"));
    layout->addWidget(MemberCheck);
    SearchButton = new QPushButton(QStringLiteral("Search for Member"), this);
    SearchButton->setObjectName(QStringLiteral("SearchButton"));
    SearchButton->setEnabled(false);
    layout->addWidget(SearchButton, 0, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);

    MemberSearch = new TtvnDBLookupDlg(this);
    MemberSearch->SearchFormClassName = QStringLiteral("TtvnMemberSearchForm");
    MemberSearch->SearchAction = saDoNothing;
    MemberSearch->OnAfterRecordSelection = [this](QObject*, TDataSet& chosen) {
        MemberLookupID = chosen.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
        QStringList parts;
        // Blank or absent parts are skipped so that no double spaces arise: "Ann", "" and "Lee"
        // give "Ann Lee".
        for (const char* name : {"FIRST_NAME", "MI", "LAST_NAME"})
            if (TField* field = chosen.FindField(QString::fromLatin1(name)); field && !field->AsString().trimmed().isEmpty())
                parts << field->AsString().trimmed();
        MemberLookupName = parts.join(u' ');
        NameEdit->setText(MemberLookupName);
    };

    connect(MemberCheck, &QCheckBox::clicked, this, ShowingErrors([this] { MemberCheckClick(); }));
    connect(SearchButton, &QPushButton::clicked, this, ShowingErrors([this] { SearchButtonClick(); }));
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited fires for typing but not for setText, so a member's name placed in the box does
    // not replace the typed one.
    connect(NameEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!MemberCheck->isChecked())
            UserEnteredName = text;
    });
}

// An invalid, null or zero ID means no member, and the name then counts as typed. setChecked does
// not emit clicked, so MemberCheckClick does not run and the enabled states must be set here.
void TContactEntryDlg::Setup(const QVariant& memberTableID, const QString& contactPerson) {
    const bool member = memberTableID.isValid() && !memberTableID.isNull() && memberTableID.toInt() != 0;
    MemberLookupID = member ? memberTableID.toInt() : 0;
    MemberLookupName = member ? contactPerson : QString();
    UserEnteredName = member ? QString() : contactPerson;
    NameEdit->setText(contactPerson);
    MemberCheck->setChecked(member);
    NameEdit->setEnabled(!member);
    SearchButton->setEnabled(member);
}

// The ID survives clearing the check box, so both are tested: a nonzero ID may belong to a member
// since set aside.
bool TContactEntryDlg::MemberChosen() const { return MemberCheck->isChecked() && MemberLookupID != 0; }
QString TContactEntryDlg::NameText() const { return NameEdit->text(); }

void TContactEntryDlg::MemberCheckClick() {
    const bool member = MemberCheck->isChecked();
    NameEdit->setEnabled(!member);
    SearchButton->setEnabled(member);
    if (member) {
        // A member found earlier is shown again without a new search. If the search ends without a
        // choice, the ID stays 0 and OK refuses.
        if (MemberLookupID != 0)
            NameEdit->setText(MemberLookupName);
        else
            SearchButtonClick();
    } else {
        NameEdit->setText(UserEnteredName);
        NameEdit->selectAll();
        NameEdit->setFocus();
    }
}

void TContactEntryDlg::SearchButtonClick() {
    MemberSearch->DataBaseName = DatabaseName;
    MemberSearch->Execute();
}

void TContactEntryDlg::OKButtonClick() {
    if (MemberCheck->isChecked() && MemberLookupID == 0) {
        MessageDlg(QStringLiteral("Member must be selected from Membership database."), mtWarning, TMsgDlgButtons{mbOK});
        SearchButton->setFocus();
        return;
    }
    // Trimming serves only this test: a name of spaces is refused, but NameText returns outer
    // spaces as typed.
    if (!MemberCheck->isChecked() && NameEdit->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Contact Name has not been entered."), mtWarning, TMsgDlgButtons{mbOK});
        NameEdit->setFocus();
        return;
    }
    accept();
}
