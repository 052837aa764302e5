/*
 * Runs the editors around a request's main row: locations, contact, skills, conditions,
 * call-by-name members and notes. The location and contact handlers work on a copy from
 * ReadControls, let rules_ or Host change it, and assign it to edited_ only once the step has gone
 * through, so a cancelled dialog changes nothing. Location changes then end in
 * LoadReportToAndContact, which refills the detail boxes from edited_. The check lists and the
 * call-by-name list act on the saved request and end in ShowDetails. eventFilter leads key presses
 * in the grids to these same editors.
 */
#include "referral/requests/JRRequest.h"
#include "referral/requests/JRRequestControls.h"

#include "db/connection/tvnDatabase.h"
#include "framework/registry/Formutil.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "db/connection/ProgramDatabaseName.h"
#include "platform/data/DataSource.h"
#include "framework/controls/DataAwareBinding.h"
#include "framework/diagnostics/ScreenDiagnostics.h"
#include "records/controls/FieldPopup.h"
#include "records/dialogs/TypeAheadSearch.h"
#include "records/documents/RecordDocumentSettings.h"
#include "records/documents/tvnDocumentManager.h"
#include "records/outputs/MemberReportViewer.h"
#include "shell/options/ShellOptions.h"
#include "records/referral/SkillConditionEntryDlg.h"
#include "shell/datamodule/MainFormSettings.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/NotInThisBuild.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// The request screen's detail editors: the worksite and report-to location, the contact, the
// skills and conditions, the call-by-name list, the notes and their keys.

using namespace request_screen;

// Refills the location and contact boxes from the codes in edited_, so edited_ must be up to date
// before the call. Whatever was typed in those boxes is replaced.
void TJRRequestForm::LoadReportToAndContact() {
    hasReportTo_ = rules_ && !edited_.ReportToLocationCode.isEmpty() &&
                   rules_->LoadReportTo(edited_.EmployerCode, edited_.ReportToLocationCode, reportTo_);
    // A failed or skipped lookup must not leave the previous location's values behind.
    if (!hasReportTo_)
        reportTo_ = TReportToLocation();
    // Keeps a second copy beside the one just loaded, as is done for the contact below.
    reportToEdit_ = reportTo_;
    const TReportToLocation& l = reportTo_;
    const std::pair<QLineEdit*, QString> shown[] = {
        {ReportToDescriptionEdit, l.Description}, {ReportToPhoneEdit, l.Phone}, {ReportToAddress1Edit, l.Address1},
        {ReportToAddress2Edit, l.Address2},       {ReportToCityEdit, l.City},   {ReportToStateEdit, l.State},
        {ReportToZipEdit, l.Zip},                 {ReportToPlus4Edit, l.Plus4}, {ReportToCountyEdit, l.County},
        {ReportToFaxEdit, l.Fax}};
    for (const auto& [edit, text] : shown)
        edit->setText(text);
    EnableReportToDetails(hasReportTo_);
    // Text that is not a number converts to 0, so an empty or malformed ID takes the same path as
    // no contact. "42" loads contact 42, while "" and "-5" give a blank one.
    const int contactID = edited_.ReportToContactID.trimmed().toInt();
    if (!rules_ || contactID <= 0 || !rules_->LoadContact(contactID, contact_))
        contact_ = TRequestContact();
    contactEdit_ = contact_;
    ContactPersonEdit->setText(contact_.Person);
    ContactPhoneEdit->setText(contact_.Phone);
    ContactEmailEdit->setText(contact_.Email);
    UpdateContactEditState();
}

// The county box's editingFinished handler also looks at this state, and offers no new county
// while the box is disabled.
void TJRRequestForm::EnableReportToDetails(bool enabled) {
    for (QLineEdit* edit : {ReportToDescriptionEdit, ReportToPhoneEdit, ReportToAddress1Edit, ReportToAddress2Edit, ReportToCityEdit,
                            ReportToStateEdit, ReportToZipEdit, ReportToPlus4Edit, ReportToCountyEdit, ReportToFaxEdit})
        edit->setEnabled(enabled);
}

// Reads contact_, so it has to run after contact_ is assigned. Phone and email can be typed only
// when there is a contact record for them to belong to.
void TJRRequestForm::UpdateContactEditState() {
    const bool hasContact = contact_.ContactID > 0;
    ContactPhoneEdit->setReadOnly(!hasContact);
    ContactEmailEdit->setReadOnly(!hasContact);
}

// The values are matched to the members of TReportToLocation by position, so a reordered member
// there needs the same change here.
TReportToLocation TJRRequestForm::ReadReportTo() const {
    return {ReportToDescriptionEdit->text().trimmed(), ReportToPhoneEdit->text().trimmed(), ReportToAddress1Edit->text().trimmed(),
            ReportToAddress2Edit->text().trimmed(),    ReportToCityEdit->text().trimmed(),  ReportToStateEdit->text().trimmed(),
            ReportToZipEdit->text().trimmed(),         ReportToPlus4Edit->text().trimmed(), ReportToCountyEdit->text().trimmed(),
            ReportToFaxEdit->text().trimmed()};
}

// Starts from contactEdit_ so that the ID and a name changed through EditContactNameClick are
// kept. The person box is read-only and is not read back.
TRequestContact TJRRequestForm::ReadContact() const {
    TRequestContact c = contactEdit_;
    c.Phone = ContactPhoneEdit->text().trimmed();
    c.Email = ContactEmailEdit->text().trimmed();
    return c;
}

// Refreshes only the contact boxes at the end and not the whole location, so text typed in the
// report-to boxes survives choosing another contact.
void TJRRequestForm::ChooseContactClick() {
    if (saved_.TableID <= 0)
        return;
    TJobRequest r = ReadControls();
    const bool byWorksite = context_->Options().IsOn(QStringLiteral("FilterEmpContactWorksite"));
    const std::vector<TRequestContact> contacts = rules_->Contacts(r.EmployerCode, r.WorksiteCode, byWorksite);
    const int chosen = Host->ChooseContact(contacts);
    // The new-contact answer is tested before the index range. Any other value outside the list
    // counts as no choice and ends the method with edited_ untouched.
    if (chosen == IRequestHost::kNewContact) {
        QString name;
        if (!Host->InputText(QStringLiteral("Create New Worksite Contact"), QStringLiteral("Contact Name:"), name) ||
            !rules_->CreateNewContact(r, name, byWorksite))
            return;
    } else if (chosen >= 0 && chosen < int(contacts.size())) {
        r.ReportToContactID = QString::number(contacts[size_t(chosen)].ContactID);
    } else {
        return;
    }
    edited_ = r;
    // Both branches leave the chosen ID in r, an existing contact's directly and a new one's
    // through CreateNewContact, so loading is the same from here on.
    const int contactID = r.ReportToContactID.toInt();
    if (!rules_->LoadContact(contactID, contact_))
        contact_ = TRequestContact();
    contactEdit_ = contact_;
    ContactPersonEdit->setText(contact_.Person);
    ContactPhoneEdit->setText(contact_.Phone);
    ContactEmailEdit->setText(contact_.Email);
    UpdateContactEditState();
}

// Changes contactEdit_ and the box only; contact_ keeps the name as it was loaded.
void TJRRequestForm::EditContactNameClick() {
    if (contact_.ContactID < 1)
        DatabaseError(QStringLiteral("Nothing to edit"));
    // Starts from the edited name, so a second correction builds on the first.
    QString name = contactEdit_.Person;
    if (!Host->InputText(QStringLiteral("Contact Name"), QStringLiteral("Edit Contact Name: "), name))
        return;
    contactEdit_.Person = name.trimmed();
    ContactPersonEdit->setText(contactEdit_.Person);
}

// Ignored while showing_ is set, since the screen is then setting the combos itself, and for a
// request that has no table ID yet.
void TJRRequestForm::WorksiteChosen() {
    if (showing_ || saved_.TableID <= 0)
        return;
    TJobRequest r = ReadControls();
    // Puts the code from before the choice back into the copy, so ChooseWorksite gets the old code
    // in r and the new one as its argument.
    r.WorksiteCode = edited_.WorksiteCode;
    rules_->ChooseWorksite(r, ComboCode(WorksiteCombo));
    edited_ = r;
    // The rule gets the whole request and may settle either code, so both combos are set again
    // from r. showing_ keeps that from being taken for a new choice.
    showing_ = true;
    SelectCode(WorksiteCombo, r.WorksiteCode);
    SelectCode(ReportToCombo, r.ReportToLocationCode);
    showing_ = false;
    LoadReportToAndContact();
}

void TJRRequestForm::ReportToChosen() {
    if (showing_ || saved_.TableID <= 0)
        return;
    TJobRequest r = ReadControls();
    // As in WorksiteChosen, the rule sees the earlier code in r and the new one beside it.
    r.ReportToLocationCode = edited_.ReportToLocationCode;
    rules_->ChooseReportTo(r, ComboCode(ReportToCombo));
    edited_ = r;
    LoadReportToAndContact();
}

void TJRRequestForm::EditWorksiteDetailsClick() {
    TJobRequest r = ReadControls();
    if (saved_.TableID <= 0 || r.WorksiteCode.isEmpty())
        return;
    // The dialog gets its own copy of the code and may hand back a different one, which is stored
    // only after the dialog is accepted.
    QString code = r.WorksiteCode;
    if (!Host->EditWorksite(r.EmployerCode, r.EmployerName, code, false))
        return;
    edited_ = r;
    edited_.WorksiteCode = code;
    // FillWorksites rebuilds the lists, so both selections have to be restored from edited_. The
    // flag covers the refill as well as the selecting.
    showing_ = true;
    FillWorksites();
    SelectCode(WorksiteCombo, edited_.WorksiteCode);
    SelectCode(ReportToCombo, edited_.ReportToLocationCode);
    showing_ = false;
    LoadReportToAndContact();
}

// One handler for both NEW menu entries. forReportTo decides which of the two codes takes the new
// worksite; the other keeps its value.
void TJRRequestForm::NewWorksiteClick(bool forReportTo) {
    TJobRequest r = ReadControls();
    if (saved_.TableID <= 0)
        return;
    QString code;
    // An accepted dialog that returns no code counts as cancelled, so a blank never replaces the
    // present location.
    if (!Host->EditWorksite(r.EmployerCode, r.EmployerName, code, true) || code.isEmpty())
        return;
    if (forReportTo)
        r.ReportToLocationCode = code;
    else
        r.WorksiteCode = code;
    edited_ = r;
    showing_ = true;
    FillWorksites();
    SelectCode(WorksiteCombo, edited_.WorksiteCode);
    SelectCode(ReportToCombo, edited_.ReportToLocationCode);
    showing_ = false;
    LoadReportToAndContact();
}

// --- skills and conditions

void TJRRequestForm::SetConditionDialogCaption(TSkillConditionEntryDlg& dialog) {
    dialog.setWindowTitle(QStringLiteral("Request Conditions Entry"));
}

// Opens the skills or the conditions dialog for the saved request. A null key just opens it; any
// other key is handed on to the dialog's target grid, as if typed there.
void TJRRequestForm::EditCheckList(bool skills, QChar key) {
    if (saved_.TableID <= 0)
        return;
    TSkillConditionEntryDlg dialog(context_->Database(),
                                   skills ? TSkillConditionList::RequestSkills : TSkillConditionList::RequestConditions, saved_.TableID,
                                   this, MakeTypeAheadTimer());
    if (skills)
        dialog.setWindowTitle(QStringLiteral("Request Skills Entry"));
    else
        SetConditionDialogCaption(dialog);
    if (!key.isNull())
        dialog.TargetGridKeyPress(key);
    // Has to come before exec, which does not return until the dialog closes.
    if (OnCheckListShown)
        OnCheckListShown(dialog);
    dialog.exec();
    // However it was closed, what was ticked is written.
    const int written = dialog.WriteChanges();
    // Tells about the latest conditions dialog only: 2 rows written gives true, and a later run
    // that writes 0 gives false again. The skills dialog leaves it alone.
    if (!skills)
        ConditionChange = written > 0;
    ShowDetails();
}

void TJRRequestForm::EditRequestSkills(QChar key) { EditCheckList(true, key); }
void TJRRequestForm::EditRequestConditions(QChar key) { EditCheckList(false, key); }

// --- call by name

bool TJRRequestForm::InsertOrUpdateNameHireRecord(bool doInsertEdit) {
    if (saved_.TableID <= 0)
        return false;
    const int row = ByNameGrid->currentRow();
    // 0 asks for an added member, another value for replacing that one. With doInsertEdit set and
    // row 1 current it is the ID in byName_[1]; with no current row (-1) it is 0.
    const int current = doInsertEdit && row >= 0 && row < int(byName_.size()) ? byName_[size_t(row)].MemberTableID : 0;
    // Starts from saved_ and not from the controls, so unsaved typing is not passed to the rule.
    TJobRequest r = saved_;
    if (!rules_->PickByNameMember(r, current))
        return false;
    // Written with the list; the request's other pending edits stay as they are.
    saved_.MemberTableID = r.MemberTableID;
    edited_.MemberTableID = r.MemberTableID;
    ShowDetails();
    return true;
}

void TJRRequestForm::DeleteNameHireRecord() {
    // Relies on row n of ByNameGrid showing byName_[n]. ShowDetails refreshes the screen after
    // each change to the list.
    const int row = ByNameGrid->currentRow();
    if (saved_.TableID <= 0 || row < 0 || row >= int(byName_.size()))
        return;
    TJobRequest r = saved_;
    rules_->RemoveByNameMember(r, byName_[size_t(row)].MemberTableID);
    saved_.MemberTableID = r.MemberTableID;
    edited_.MemberTableID = r.MemberTableID;
    ShowDetails();
}

// Adds the note to notes_ and to the grid together, so that both gain their new entry at the end.
void TJRRequestForm::AddNoteRow() {
    if (saved_.TableID <= 0)
        return;
    TRequestNote note;
    note.NoteDate = QDateTime(QDate::currentDate(), QTime::currentTime());
    notes_.push_back(note);
    // Taken before the insertion, the count is the new row's index: with 3 notes present, the new
    // one is row 3.
    const int row = NotesGrid->rowCount();
    NotesGrid->insertRow(row);
    NotesGrid->setItem(row, 0, Cell(note.NoteDate.toString(kNoteDateFormat), true));
    NotesGrid->setItem(row, 1, Cell(QString(), true));
    NotesGrid->setItem(row, 2, Cell(QString(), true));
    NotesGrid->setItem(row, kPrintOnSlipColumn, CheckCell(false));
    // The date is already filled in, so the cursor goes to the Note column for typing.
    NotesGrid->setCurrentCell(row, 2);
}

// Returning true swallows the key; whatever is not handled here goes on to the base form. Guarded
// returns a callable, hence the extra parentheses that run it at once.
bool TJRRequestForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return TJRMainEntryForm::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrlOrAlt = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (watched == RegionCombo && key->key() == Qt::Key_Delete) {
        RegionCombo->setCurrentIndex(0);
        return true;
    }
    if (watched == ShortCallCB) {
        // An exact comparison: Alt with Shift or Ctrl does not count as Alt alone.
        const bool altAlone = key->modifiers() == Qt::AltModifier;
        if (key->key() != Qt::Key_Space && !altAlone)
            return true;
        // Set at the key press, because Qt changes the box only when the space bar is released.
        if (key->key() == Qt::Key_Space && ShortCallCB->hasFocus())
            UserSelectedShortCall = true;
        return TJRMainEntryForm::eventFilter(watched, event);
    }
    if (watched == SkillGrid || watched == ConditionGrid) {
        const bool skills = watched == SkillGrid;
        // Stays null unless the key should open the dialog, and a null value falls through to the
        // base form below.
        QChar opening;
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            auto* grid = static_cast<QTableWidget*>(watched);
            const QString current = grid->currentItem() ? grid->currentItem()->text() : QString();
            // On a filled cell the dialog gets the first letter of its text, so Delete on
            // "Welding" sends W. An empty cell sends the delete or backspace character itself,
            // which is not null and so still opens the dialog.
            opening = current.isEmpty() ? QChar(key->key() == Qt::Key_Delete ? u'\x7f' : u'\b') : current.at(0);
        } else if (key->key() == Qt::Key_Insert) {
            opening = QChar();
            // Opens without a key and returns here, since the null test below would otherwise
            // treat Insert as unhandled.
            Guarded([this, skills] { skills ? EditRequestSkills(QChar()) : EditRequestConditions(QChar()); })();
            // Takes digits, letters and the signs between them in Qt's key codes; space (32) and
            // the function keys fall outside. Pressing w gives key 87 and text "w", so w is passed
            // on. With Shift held, only the skills grid reacts.
            return true;
        } else if (key->text().size() == 1 && key->key() >= 48 && key->key() <= 122 && !ctrlOrAlt &&
                   (skills || !(key->modifiers() & Qt::ShiftModifier))) {
            opening = key->text().at(0);
        }
        if (!opening.isNull()) {
            Guarded([this, skills, opening] { skills ? EditRequestSkills(opening) : EditRequestConditions(opening); })();
            return true;
        }
    } else if (watched == ByNameGrid) {
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            Guarded([this] { DeleteNameHireRecord(); })();
            return true;
        }
        if (key->key() == Qt::Key_Insert) {
            // Passing false adds a member even when a row is current, unlike the button and the
            // double click, which pass true.
            Guarded([this] { InsertOrUpdateNameHireRecord(false); })();
            return true;
        }
    } else if (watched == NotesGrid && key->key() == Qt::Key_Insert) {
        AddNoteRow();
        return true;
    }
    return TJRMainEntryForm::eventFilter(watched, event);
}
