// "Letter Choices": the merge form's own controls, lent to a popup while a person picks the letter
// for one record and how it is merged.
#include "comms/letters/merge/MergeProcess.h"

#include "components/prompts/ValidatedPopup.h"
#include "framework/controls/RadioGroup.h"
#include "platform/data/DatabaseError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QCheckBox* NewCheck(QWidget* owner, const QString& name, const QString& caption, const QString& hint = QString()) {
    auto* box = new QCheckBox(caption, owner);
    box->setObjectName(name);
    box->setToolTip(hint);
    return box;
}

// The popup places a control at the size it has: each gets the room its text needs.
void FitForPopup(QWidget* control, int minimumWidth) {
    const QSize wanted = control->sizeHint();
    control->resize(qMax(wanted.width(), minimumWidth), wanted.height());
}

}  // namespace

// Makes the controls once, as children of the form, so they outlast the popup that borrows them
// and their values can be read after it has closed. They stay hidden until then.
void TMergeProcessForm::BuildLetterChoiceControls() {
    auto* layout = new QVBoxLayout(this);
    LetterCombo = new QComboBox(this);
    LetterCombo->setObjectName(QStringLiteral("LetterCombo"));
    MergeToGroup = new TRadioGroup(this);
    MergeToGroup->setObjectName(QStringLiteral("MergeToGroup"));
    MergeToGroup->SetCaption(QStringLiteral("Merge to:"));
    MergeToGroup->SetItems({QStringLiteral("Printed Letter"), QStringLiteral("Email")});
    MergeToGroup->SetItemIndex(0);
    EmailPreviewNote = new QLabel(QStringLiteral("Note: If you choose Email and Preview, emailing as attachment is disallowed."), this);
    EmailValidNote = new QLabel(QStringLiteral("Ensure that the e-mail is valid and that the merge letter is correct."), this);
    PreviewCheck = NewCheck(this, QStringLiteral("PreviewCheck"), QStringLiteral("Preview"));
    // Ticked when the merge form is made; then it keeps the person's last choice.
    PreviewCheck->setChecked(true);
    CreateNoteCheck = NewCheck(this, QStringLiteral("CreateNoteCheck"), QStringLiteral("Create Note"));
    ForceMergeCheck = NewCheck(this, QStringLiteral("ForceMergeCheck"), QStringLiteral("Force Merge (Advanced)"),
                               QStringLiteral("Check only if this is a group letter, and the letter doesn't print because "
                                              "this person doesn't qualify."));
    SaveToDocsCheck = NewCheck(this, QStringLiteral("SaveToDocsCheck"), QStringLiteral("Save Merged Document to Member documents"),
                               QStringLiteral("Copy of letter will be saved to member documents"));
    for (QWidget* control : std::initializer_list<QWidget*>{LetterCombo, MergeToGroup, EmailPreviewNote, EmailValidNote,
                                                            PreviewCheck, CreateNoteCheck, ForceMergeCheck, SaveToDocsCheck}) {
        layout->addWidget(control);
        control->hide();
    }
    // Qt emits activated for a person's choice and not for setCurrentIndex, which is why
    // AskIndividualMergeQuestions calls LetterChosen itself after filling the list.
    QObject::connect(LetterCombo, &QComboBox::activated, this, [this](int) { LetterChosen(); });
    MergeToGroup->OnClick = [this](QObject*) { UpdatePreview(); };
}

void TMergeProcessForm::SetupAutoLetterList(const QString& typeCode, const QString& additionalTypeCode) {
    QStringList sql = AutoLetterListQuery.SQL();
    // The assignments below go by index, so the list must be long enough before they run.
    while (sql.size() < 5)
        sql << QString();
    // Doubling inner quotes keeps a code one literal: A"B is written as "A""B".
    auto literal = [](const QString& code) { return u'"' + QString(code).replace(u'"', QStringLiteral("\"\"")) + u'"'; };
    sql[1] = additionalTypeCode.isEmpty()
                 ? QStringLiteral("Where Auto_Letter_Type_Code = ") + literal(typeCode)
                 : QStringLiteral("Where Auto_Letter_Type_Code IN ( ") + literal(typeCode) + QStringLiteral(", ") +
                       literal(additionalTypeCode) + u')';
    // Coalesce counts a letter without a merge type as 'B', so it stays in the list instead of
    // dropping out on a null.
    sql[2] = listHasMergeType_ ? QStringLiteral(" and Coalesce(Merge_type, 'B') in ('I', 'B')") : QString();
    AutoLetterListQuery.Close();
    AutoLetterListQuery.SetSQL(sql);
    AutoLetterListQuery.Open();
    // The columns are known once the query is open, so the answer found here steers the filter of
    // the next call.
    listHasMergeType_ = AutoLetterListQuery.FindField(QStringLiteral("MERGE_TYPE")) != nullptr;
}

// Decides whether Preview may be ticked by trial: it loads the chosen letter and opens its query
// without any record's condition. The trial leaves its marks, since the letter's fields,
// AutoLetterCode, MergeQuery and FRowsInQuery then belong to that letter.
void TMergeProcessForm::UpdatePreview() {
    bool oneRow = false;
    if (LetterCombo->currentIndex() >= 0) {
        try {
            SetAutoLetterInfo(LetterCombo->currentData().toString());
            SetupIndividualMergeQuery(QString());
            oneRow = FRowsInQuery == 1;
        } catch (const std::exception&) {
            // Only whether one row qualifies matters here; the merge itself reports what is wrong.
        }
    }
    // Printing can be previewed whatever the row count; email needs a query of exactly one row. A
    // letter whose query fails counts as not having one row.
    const bool enabled = oneRow || MergeToGroup->ItemIndex() == 0;
    PreviewCheck->setEnabled(enabled);
    // The tick is cleared as well as locked, because the choice is later read from the box even
    // when it is disabled.
    if (!enabled)
        PreviewCheck->setChecked(false);
}

// Runs for each letter chosen, by hand or by the opening dialog, and sets the Preview and Create
// Note boxes to what that letter allows.
void TMergeProcessForm::LetterChosen() {
    UpdatePreview();
    NoteAllowed = false;
    if (AutoLetterListQuery.Active() && LetterCombo->currentIndex() >= 0 &&
        AutoLetterListQuery.Locate(QStringLiteral("AUTO_LETTER_CODE"), LetterCombo->currentData(), {})) {
        // A table without this column, or a letter marked with anything but T, allows no note.
        TField* note = AutoLetterListQuery.FindField(QStringLiteral("CREATE_NOTE"));
        NoteAllowed = note && note->AsString().trimmed().toUpper() == QStringLiteral("T");
    }
    CreateNoteCheck->setEnabled(NoteAllowed);
    CreateNoteCheck->setChecked(NoteAllowed);
}

// Fills the controls, shows them in the popup and turns the answers into AutoLetterCode,
// LetterTypeCode, Option, SaveToCentralDocs and CloseWordOnExit, which the merge reads later.
// SetupAutoLetterList should have opened the list first; with a closed list the combo stays empty
// and the method ends in Abort.
void TMergeProcessForm::AskIndividualMergeQuestions(bool allowSaveToCentralDocs, bool forceSaveToCentralDocs,
                                                    bool defaultSaveToCentralDocs) {
    SaveToCentralDocs = false;
    ForceMergeCheck->setChecked(false);
    LetterCombo->clear();
    if (AutoLetterListQuery.Active())
        for (AutoLetterListQuery.First(); !AutoLetterListQuery.Eof(); AutoLetterListQuery.Next())
            LetterCombo->addItem(AutoLetterListQuery.FieldByName(QStringLiteral("AUTO_LETTER_CODE"))->AsString().trimmed() +
                                     QStringLiteral(" - ") +
                                     AutoLetterListQuery.FieldByName(QStringLiteral("DESCRIPTION"))->AsString().trimmed(),
                                 AutoLetterListQuery.FieldByName(QStringLiteral("AUTO_LETTER_CODE"))->AsString().trimmed());
    if (LetterCombo->count() > 0)
        LetterCombo->setCurrentIndex(0);
    // When saving is forced the box is ticked and locked; otherwise the default is a suggestion
    // the person can change.
    SaveToDocsCheck->setChecked(defaultSaveToCentralDocs || forceSaveToCentralDocs);
    SaveToDocsCheck->setEnabled(!forceSaveToCentralDocs);
    // The first letter stands chosen when the dialog opens.
    LetterChosen();
    FitForPopup(LetterCombo, 320);
    // The style must be applied before the size hint is taken, or the group would be measured with
    // the wrong font and margins.
    MergeToGroup->ensurePolished();
    FitForPopup(MergeToGroup, 320);
    for (QWidget* control : std::initializer_list<QWidget*>{EmailPreviewNote, EmailValidNote, PreviewCheck, CreateNoteCheck,
                                                            ForceMergeCheck, SaveToDocsCheck})
        FitForPopup(control, 0);
    int result = 0;
    {
        TfrmValidatedPopup popup;
        popup.setWindowTitle(QStringLiteral("Letter Choices"));
        popup.AddQuestion(QStringLiteral("Choose Letter:"), LetterCombo);
        popup.AddCheckBox(MergeToGroup);
        popup.AddLabel(EmailPreviewNote);
        popup.AddLabel(EmailValidNote);
        popup.AddCheckBox(PreviewCheck);
        popup.AddCheckBox(CreateNoteCheck);
        popup.AddCheckBox(ForceMergeCheck);
        if (allowSaveToCentralDocs)
            popup.AddCheckBox(SaveToDocsCheck);
        result = popup.ShowModal();
    }
    // Everything below counts on Abort leaving the method. Trying out letters has already changed
    // AutoLetterCode by then, so a cancelled dialog does not restore the letter that was set
    // before.
    if (result != 1 || LetterCombo->currentIndex() < 0)
        Abort();
    AutoLetterCode = LetterCombo->currentData().toString();
    if (AutoLetterListQuery.Locate(QStringLiteral("AUTO_LETTER_CODE"), AutoLetterCode, {}))
        LetterTypeCode = AutoLetterListQuery.FieldByName(QStringLiteral("AUTO_LETTER_TYPE_CODE"))->AsString().trimmed();
    // The box can be ticked by default without having been offered, so the tick counts only when
    // saving is allowed.
    SaveToCentralDocs = allowSaveToCentralDocs && SaveToDocsCheck->isChecked();
    // Index 1 is Email; any other index, also "nothing chosen", counts as printed. Email with
    // Preview ticked gives fmsEmailPreview, Printed Letter without it gives fmsPrint.
    const bool printed = MergeToGroup->ItemIndex() != 1;
    const bool preview = PreviewCheck->isChecked();
    Option = printed ? (preview ? fmsPreview : fmsPrint) : (preview ? fmsEmailPreview : fmsEmail);
    // A previewed print is the one case where Word must stay open, since the person is still
    // looking at the letter in it.
    CloseWordOnExit = !(printed && preview);
}
