/*
 * Looks for a possible duplicate while the person types, when duplicate numbers are allowed. The
 * SSN check makes key_ and looks for it alone; the name and birth date checks then look for that
 * key together with their own value. Each check records match or no match in FStatusSet and keeps
 * the member it found, and from these SetStatus chooses the message and ShowDuplicateNotice adds
 * the name and starts the flashing. When duplicates are not allowed, these checks return at once
 * and the SSN is left to the base layer.
 */
#include "records/newmember/ORVUEXPNewMemberEnterForm.h"

#include "components/edits/DBPictureEdit.h"
#include "framework/genutil/GenUtilSSNLookup.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/controls/DBControls.h"
#include "records/entry/RecordScreenHost.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

using namespace NewMemberStatus;

TORVUEXPNewMemberEnterForm::TORVUEXPNewMemberEnterForm(TDatabase& database, QWidget* parent)
    : TORVUNewMemberEnterForm(database, parent) {}

bool TORVUEXPNewMemberEnterForm::UsesSIN() { return RecordScreenHost().IsCanada(); }

void TORVUEXPNewMemberEnterForm::CreateControls() {
    TORVUNewMemberEnterForm::CreateControls();
    // Must be set before the first key is made, because the key takes five characters for a SIN
    // and four for an SSN.
    lookups_.SetCanada(UsesSIN());
    NoteLabel = new QLabel(this);
    NoteLabel->setObjectName(QStringLiteral("NoteLabel"));
    NoteLabel->setWordWrap(true);
    GenerateMockSSNAction = new QAction(QStringLiteral("Generate Mock SSN"), SSNEdit);
    SSNEdit->addAction(GenerateMockSSNAction);
    SSNEdit->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(GenerateMockSSNAction, &QAction::triggered, this, [this] { Guarded([&] { GenerateMockSSN(); }); });
    // The edition's choice lists only these two, "Payment Only" first chosen.
    ActivityRB->clear();
    // SetRequestedActivity in the base layer compares these texts letter for letter: "Initiation"
    // becomes "N" and "Payment Only" becomes "X". A changed text would fall through to "XX".
    ActivityRB->addItems({QStringLiteral("Initiation"), QStringLiteral("Payment Only")});
    ActivityRB->setCurrentIndex(1);
    // Names are checked as they are typed (up to three letters); the birth date on every change.
    connect(LastNameEdit, &QLineEdit::textEdited, this, [this](const QString& text) { Guarded([&] { ValidateValue(text, LastNameEdit); }); });
    connect(FirstNameEdit, &QLineEdit::textEdited, this, [this](const QString& text) { Guarded([&] { ValidateValue(text, FirstNameEdit); }); });
    // A job class chosen starts today.
    connect(JobClassEdit, &QLineEdit::editingFinished, this, [this] {
        if (JobClassEdit->text().trimmed().isEmpty())
            return;
        // Edit is called only from the browse state, so a row already being edited or inserted
        // carries on as it is.
        if (BlankMemberUnionCDS.State() == dsBrowse)
            BlankMemberUnionCDS.Edit();
        BlankMemberUnionCDS.FieldByName(QStringLiteral("JOB_CLASS_START_DATE"))->SetAsDateTime(
            QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC));
        BlankMemberUnionCDS.CheckBrowseMode();
    });
}

// The key and the finds of the previous entry are dropped first. A key left over would let a name
// typed before the new number be looked up under the previous person's number.
void TORVUEXPNewMemberEnterForm::PrepareShow() {
    keyFound_.reset();
    lastNameFound_.reset();
    firstNameFound_.reset();
    birthDateFound_.reset();
    key_.clear();
    TORVUNewMemberEnterForm::PrepareShow();
    const QString kind = TNewMemberWrite::KindWord(UsesSIN());
    if (AllowDupMemberID) {
        NoteLabel->setText(QStringLiteral("Note: Full ") + kind +
                           QStringLiteral("s are no longer required by the ORVU International Office. You may leave the "
                                          "default leading zeroes in place or overwrite them if you wish to continue "
                                          "using full ") +
                           kind + QStringLiteral("s."));
        NoteLabel->show();
        // The prefix leaves four digits to type. "000 00" completed to "000 001 234" gives the SIN
        // key "01234", so the last prefilled zero is part of the key there.
        const QString prefix = UsesSIN() ? QStringLiteral("000 00") : QStringLiteral("000-00-");
        BlankMemberCDS.Edit();
        BlankMemberCDS.FieldByName(GetSSNFieldName())->SetAsString(prefix);
        BlankMemberCDS.Post();
        SetMessage(QStringLiteral("Enter ") + kind + QStringLiteral(" (all but the last 4 digits are optional):"), Qt::black,
                   false);
    } else {
        NoteLabel->hide();
        SetMessage(QStringLiteral("Enter ") + kind, Qt::black, false);
    }
}

bool TORVUEXPNewMemberEnterForm::IsRequiredControl(QWidget* control) {
    // Here the job class is required of everyone, while the base layer asks for it only when the
    // member was organized.
    return TORVUNewMemberEnterForm::IsRequiredControl(control) || control == JobClassEdit;
}

bool TORVUEXPNewMemberEnterForm::NeedsDuplicateConfirmation() { return PossibleDuplicate(FStatusSet); }

// PossibleDuplicate needs two of the three matches, so at least one name is among them whenever it
// holds, and the birth date's find is never needed here. A name cut below three letters keeps its
// old find, but its match has left the set, so the set decides which find is current.
const std::optional<TFoundMember>& TORVUEXPNewMemberEnterForm::DuplicateShown() const {
    return FStatusSet.Contains(LastNameMatch) ? lastNameFound_ : firstNameFound_;
}

void TORVUEXPNewMemberEnterForm::ValidateSSN(const QString& text) {
    if (AllowDupMemberID) {
        ValidateValue(text, SSNEdit);
        return;
    }
    TORVUNewMemberEnterForm::ValidateSSN(text);
}

// The number, both names and the birth date all come through here, told apart by the control they
// were typed in. The number's branch sets key_ and then calls this method again for the other
// fields that are filled in; those calls take the lower path, so the recursion is one level deep.
void TORVUEXPNewMemberEnterForm::ValidateValue(const QString& value, QWidget* control) {
    if (!AllowDupMemberID)
        return;
    if (control == SSNEdit) {
        // Both are taken out before the look-up, so afterwards exactly one of them is in the set:
        // SSNMatch when the key is found, SSNAccepted when it is not.
        FStatusSet.Exclude(SSNMatch);
        FStatusSet.Exclude(SSNAccepted);
        key_ = lookups_.SSNKey(value);
        keyFound_ = lookups_.ByKey(key_);
        FStatusSet.Include(keyFound_ ? SSNMatch : SSNAccepted);
        lastFound_ = keyFound_;
        SetStatus();
        ShowDuplicateNotice();
        // The name and date checks follow the new key.
        if (const QString last = LastNameEdit->text().trimmed(); !last.isEmpty())
            ValidateValue(last.left(3), LastNameEdit);
        // The name is cut to three letters because the length test below returns on longer text:
        // "Maria" is asked for as "Mar".
        if (const QString first = FirstNameEdit->text().trimmed(); !first.isEmpty())
            ValidateValue(first.left(3), FirstNameEdit);
        if (!BirthDateEdit->text().trimmed().isEmpty())
            ValidateValue(BirthDateEdit->text(), BirthDateEdit);
        return;
    }
    const bool lastName = control == LastNameEdit;
    const bool firstName = control == FirstNameEdit;
    const bool birthDate = control == BirthDateEdit;
    if (!lastName && !firstName && !birthDate)
        return;
    const QString text = value.trimmed();
    // A name is looked up when its third letter is typed. "Smi" is asked for, and "Smit" returns
    // here with the result for "Smi" still standing.
    if ((lastName || firstName) && text.length() > 3)
        return;
    const int match = lastName ? LastNameMatch : firstName ? FirstNameMatch : BirthDateMatch;
    const int noMatch = lastName ? LastNameNoMatch : firstName ? FirstNameNoMatch : BirthDateNoMatch;
    // Match and no match exclude each other, so both go before the new answer is entered.
    FStatusSet.Exclude(match);
    FStatusSet.Exclude(noMatch);
    QDate date;
    if (birthDate) {
        // The text as typed: the edit stores it into the blank row only after this check ran.
        for (const char* format : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"})
            if (!date.isValid())
                date = QDate::fromString(text, QString::fromLatin1(format));
    }
    // A name that is too short, a date that cannot be read or a missing key leaves neither match
    // nor no match in the set. That means "not asked", which is different from "asked and not
    // found".
    if ((!birthDate && text.length() < 3) || (birthDate && !date.isValid()) || key_.isEmpty()) {
        SetStatus();
        return;
    }
    std::optional<TFoundMember> found = lastName    ? lookups_.ByKeyAndLastName(key_, text)
                                        : firstName ? lookups_.ByKeyAndFirstName(key_, text)
                                                    : lookups_.ByKeyAndBirthDate(key_, date);
    FStatusSet.Include(found ? match : noMatch);
    (lastName ? lastNameFound_ : firstName ? firstNameFound_ : birthDateFound_) = found;
    SetStatus();
    ShowDuplicateNotice();
}

void TORVUEXPNewMemberEnterForm::SetStatus() {
    TORVUNewMemberEnterForm::SetStatus();
    // Without duplicates allowed, a matching SSN is enough for the red message. With them allowed,
    // the key match needs two more matches: key and last name alone still give the blue message.
    if (PossibleDuplicate(FStatusSet) || (!AllowDupMemberID && FStatusSet.Contains(SSNMatch))) {
        if (!AllowDupMemberID && FStatusSet.Contains(SSNMatch)) {
            SSNEdit->setFocus();
            SetMessage(QStringLiteral("Another member with this SSN was found."), Qt::red, true);
        } else {
            SetMessage(GetDuplicateMessage(), Qt::red, true);
        }
    } else if (AllowDupMemberID || FStatusSet.Contains(SSNAccepted)) {
        SetMessage(QStringLiteral("Please fill in the remaining information."), Qt::blue, false);
    }
    // Asked last so that the card message replaces whatever was set above. The base has already
    // set it once, but the branches before this line may have written over it.
    if (FStatusSet.Contains(CardInUse))
        SetMessage(QStringLiteral("This card number is in use by another member."), Qt::red, true);
}

void TORVUEXPNewMemberEnterForm::ShowDuplicateNotice() {
    if (!AllowDupMemberID)
        return;
    // Without a possible duplicate, the timer is stopped and the label shown again, so it stays
    // visible whatever phase the flashing was in; SetStatus then puts the plain message back.
    if (!PossibleDuplicate(FStatusSet) || !DuplicateShown()) {
        FlashTimer.stop();
        MessageLabel->show();
        SetStatus();
        return;
    }
    const TFoundMember& shown = *DuplicateShown();
    FlashCounter = 0;
    // The name is added to the text now in the label. ValidateValue calls SetStatus just before,
    // which writes the message afresh; without that, each further check would add the name once
    // more.
    SetMessage(MessageLabel->text() + u'\n' + shown.LastName + QStringLiteral(", ") + shown.FirstName + u' ' + shown.MI,
               Qt::red, true);
    FlashTimer.start(250);
}

bool TORVUEXPNewMemberEnterForm::ConfirmPossibleDuplicate() {
    const std::optional<TFoundMember>& shown = DuplicateShown();
    // Should no find be kept, the question is still asked, with its fields empty.
    TFoundMember member = shown.value_or(TFoundMember{});
    const QString text =
        QStringLiteral("It appears that the member you are attempting to add may already exist in your database.\n\n"
                       "Existing Member:\n") +
        QStringLiteral("First Name: ") + member.FirstName + u'\n' + QStringLiteral("M.I.: ") + member.MI + u'\n' +
        QStringLiteral("Last Name: ") + member.LastName + u'\n' + QStringLiteral("Birth Date: ") +
        (member.BirthDate.isValid() ? member.BirthDate.toString(QStringLiteral("MM/dd/yyyy")) : QString()) + u'\n' +
        QStringLiteral("Card Number: ") + member.CardNumber + u'\n' + QStringLiteral("Address: ") + member.Address +
        QStringLiteral("\n\n") +
        QStringLiteral("If this appears to be the member you are attempting to enter, please press "
                       "'Cancel' to cancel this entry and edit the existing record.") +
        u'\n' +
        QStringLiteral("If the member you are attempting to enter is a different person and you would like to proceed "
                       "with the entry, please press 'OK.'");
    // True means that the person pressed OK to go on with the entry; every other answer counts as
    // Cancel.
    return MessageDlg(text, mtWarning, mbOKCancel) == mrOk;
}

void TORVUEXPNewMemberEnterForm::GenerateMockSSN() {
    const bool sin = UsesSIN();
    const QString kind = TNewMemberWrite::KindWord(sin);
    QString type = MemberTypeCombo->currentText().trimmed();
    if (type.isEmpty())
        type = QStringLiteral("OK");
    const QString made = CreateMockSSNFunction ? CreateMockSSNFunction(type, sin) : CreateMockSSN(type, sin);
    // The result may be a word in place of a number: "AMEMBER" in exactly this case, "ERROR" in
    // any case, or nothing at all. Each has to be caught before the last branch, which writes the
    // text into the SSN field.
    if (made == QLatin1String("AMEMBER")) {
        ShowMessage(QStringLiteral("'Mock' ") + kind + QStringLiteral(" not allowed for 'A' members."));
        return;
    }
    const QString appName = RecordScreenHost().ApplicationMsgName();
    if (made.compare(QLatin1String("ERROR"), Qt::CaseInsensitive) == 0)
        ShowMessage(QStringLiteral("All available 'mock' ") + kind + QStringLiteral("s have been used in ") +
                    QStringLiteral("your ") + appName + QStringLiteral(" Member database. Please contact ") + appName +
                    QStringLiteral(" Support ") + QStringLiteral("if you need to issue more of them"));
    else if (made.isEmpty())
        ShowMessage(QStringLiteral("Could not generate mock ") + kind + QStringLiteral(". Please contact support."));
    else {
        if (BlankMemberCDS.State() == dsBrowse)
            BlankMemberCDS.Edit();
        BlankMemberCDS.FieldByName(GetSSNFieldName())->SetAsString(made);
        BlankMemberCDS.CheckBrowseMode();
    }
    // Runs the SSN check on the number just stored. It is also reached after "ERROR" or an empty
    // result, and then checks whatever the field held before; only "AMEMBER" returns earlier.
    SSNEditValidate();
}
