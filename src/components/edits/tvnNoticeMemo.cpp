/*
 * Fills a read-only memo with notices about the current record of a data set and shows some of
 * them in a message box. Activation completes the column names, opens the data, loads the rule
 * rows and the role codes, and then calls Refresh. Refresh starts from empty lists each time,
 * evaluates the rules row by row, scans the notes, adds the caller's extra lines, and hands the
 * results to Display and PopUp. An evaluator returns the notice text, or an empty string when its
 * rule does not apply.
 */
#include "components/edits/tvnNoticeMemo.h"

#include "components/edits/NoticeRules.h"
#include "db/access/NoBDE.h"
#include "db/access/SqlIdentifier.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QScrollBar>
#include <stdexcept>

namespace {

// The connection the lookup rules read through, whatever the memo's own alias.
const QString kLookupDatabaseName = QStringLiteral("Ostrivo32q");

// A name of blanks counts as missing; a name the screen has set is kept.
void SetDefault(QString& value, const char* fallback) {
    if (value.trimmed().isEmpty())
        value = QString::fromLatin1(fallback);
}

// Lets setup columns hold a letter or a whole word: " lookup" and "L" both give "L". Blank text
// gives an empty string, which matches no code.
QString FirstLetter(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QString() : t.left(1).toUpper();
}

}  // namespace

TtvnNoticeMemo::TtvnNoticeMemo(QWidget* owner) : QPlainTextEdit(owner) {
    setReadOnly(true);
    // The bar stays off until Display finds that the text needs more height than there is.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ruleDataSet_ = std::make_unique<TtvnSQLDataSet>();
    ruleDataSet_->PacketRecords = -1;
    expressionDataSet_ = std::make_unique<TClientDataSet>();
}

TtvnNoticeMemo::~TtvnNoticeMemo() = default;

// Forgets a data set that is going away. The cached note fields belong to the notes data set, so
// they must be dropped with it. The two checks are independent because one data set may serve both
// roles.
void TtvnNoticeMemo::Notification(TDataSet* removed) {
    if (!removed)
        return;
    if (removed == notesDataset_) {
        notesDataset_ = nullptr;
        priorityField_ = hotField_ = noteTextField_ = noteTypeField_ = nullptr;
    }
    if (removed == dataset_)
        dataset_ = nullptr;
}

void TtvnNoticeMemo::SetActive(bool active) {
    if (active == active_)
        return;
    // Activate sets active_ only after its setup has succeeded, so a setup error leaves the memo
    // inactive and activation can be tried again.
    if (active)
        Activate();
    else
        Deactivate();
}

// This setter and the ones below rebind at once, because each changes an input that decides the
// cached note fields. While the notes are closed, binding just leaves the fields null.
void TtvnNoticeMemo::SetUseNotes(bool use) {
    useNotes_ = use;
    BindNoteFields();
}

void TtvnNoticeMemo::SetNotesDataset(TDataSet* notes) {
    notesDataset_ = notes;
    BindNoteFields();
}

void TtvnNoticeMemo::SetPriorityNoteFieldName(const QString& name) {
    priorityNoteFieldName_ = name;
    BindNoteFields();
}

void TtvnNoticeMemo::SetHotNoteFieldName(const QString& name) {
    hotNoteFieldName_ = name;
    BindNoteFields();
}

void TtvnNoticeMemo::SetNoteTextFieldName(const QString& name) {
    noteTextFieldName_ = name;
    BindNoteFields();
}

// Runs at the start of every activation, before any name is put into SQL or used to find a column.
void TtvnNoticeMemo::ApplyDefaults() {
    SetDefault(TableName, "Notice_Type");
    SetDefault(NoticeGroupFieldName, "NOTICE_GROUP_CODE");
    SetDefault(NoticeCodeFieldName, "NOTICE_CODE");
    SetDefault(NoticeTypeFieldName, "NOTICE_TYPE");
    SetDefault(DisplayTypeFieldName, "DISPLAY_TYPE");
    SetDefault(MessageFieldName, "MESSAGE_TEXT");
    SetDefault(FilterFieldName, "FILTER_EXPRESSION");
    SetDefault(SourceKeyFieldName, "SOURCE_KEY_FIELD");
    SetDefault(SourceMatchFieldName, "SOURCE_MATCH_FIELD");
    SetDefault(LookupTableFieldName, "LOOKUP_TABLE_NAME");
    SetDefault(LookupKeyFieldName, "LOOKUP_KEY_FIELD");
    SetDefault(LookupMatchFieldName, "LOOKUP_MATCH_FIELD");
    SetDefault(ComparisonTypeFieldName, "COMPARISON_TYPE");
    SetDefault(DatasetFieldName, "DATASET_NAME");
    SetDefault(QueryFieldName, "SELECT_QUERY");
    SetDefault(NoticeRoleTableName, "NOTICE_GROUP_ROLE");
    SetDefault(UserRoleFieldName, "USER_ROLE");
    SetDefault(NoteRoleTableName, "NOTE_TYPE_ROLE");
    SetDefault(priorityNoteFieldName_, "PRIORITY");
    SetDefault(hotNoteFieldName_, "HOT");
    SetDefault(noteTextFieldName_, "NOTE");
    SetDefault(NoteTypeFieldName, "NOTE_TYPE_CODE");
}

void TtvnNoticeMemo::Activate() {
    ApplyDefaults();
    setReadOnly(true);
    if (UseNotices) {
        // A data set is required only for notices; a memo that shows notes alone can do without
        // one.
        if (!dataset_)
            throw EDatabaseError(QStringLiteral("Problem with dataset in ") + objectName() + QStringLiteral("."));
        if (!dataset_->Active())
            dataset_->Open();
        if (dataset_->FieldDefs().Count() == 0)
            throw EDatabaseError(QStringLiteral("Dataset must have field defs"));
        expressionDataSet_->Close();
        // The scratch data set gets the same columns as the real one, so a filter expression can
        // name any of them. It is rebuilt on each activation.
        expressionDataSet_->FieldDefs() = dataset_->FieldDefs();
        // Only a vehicle for filter expressions: a missing value must not refuse the copy.
        for (int i = 0; i < expressionDataSet_->FieldDefs().Count(); ++i)
            expressionDataSet_->FieldDefs()[i].Required = false;
        expressionDataSet_->CreateDataSet();
        RefreshTypeDataSet();
        // Every column a rule reads must be there; a missing one is a setup error.
        for (const QString* column :
             {&NoticeCodeFieldName, &NoticeTypeFieldName, &DisplayTypeFieldName, &MessageFieldName, &FilterFieldName,
              &SourceKeyFieldName, &SourceMatchFieldName, &LookupTableFieldName, &LookupKeyFieldName,
              &LookupMatchFieldName, &ComparisonTypeFieldName, &NoticeGroupFieldName})
            ruleDataSet_->FieldByName(*column);
        if (UseNoticeSecurity)
            OpenNoticeRoles();
    }
    if (useNotes_) {
        BindNoteFields();
        if (UseNoteSecurity)
            OpenNoteRoles();
    }
    // Has to be set before Refresh, which returns early while the memo is inactive.
    active_ = true;
    Refresh();
}

// The flag goes first, so a resize during the rest of the method no longer calls Display.
void TtvnNoticeMemo::Deactivate() {
    active_ = false;
    ruleDataSet_->Close();
    clear();
    noticeList_.clear();
    if (AutoHide)
        hide();
}

// Loads the rules of one notice group. Table and column names cannot be bound as parameters, so
// they go through PlainSqlIdentifier, while the group value is bound.
void TtvnNoticeMemo::RefreshTypeDataSet() {
    ruleDataSet_->Close();
    ruleDataSet_->SetDatabaseName(DatabaseName);
    ruleDataSet_->SetSQLText(QStringLiteral("Select * from ") + PlainSqlIdentifier(TableName) +
                             QStringLiteral(" Where ") + PlainSqlIdentifier(NoticeGroupFieldName) +
                             QStringLiteral(" = :NOTICE_GROUP"));
    ruleDataSet_->QueryParams().ParamByName(QStringLiteral("NOTICE_GROUP")).SetAsString(NoticeGroup);
    ruleDataSet_->Open();
}

void TtvnNoticeMemo::BindNoteFields() {
    // Cleared before the checks, so an incomplete setup leaves no pointers from an earlier
    // binding.
    priorityField_ = hotField_ = noteTextField_ = noteTypeField_ = nullptr;
    if (!useNotes_ || !notesDataset_ || priorityNoteFieldName_.isEmpty() || hotNoteFieldName_.isEmpty() ||
        noteTextFieldName_.isEmpty() || !notesDataset_->Active())
        return;
    priorityField_ = notesDataset_->FindField(priorityNoteFieldName_);
    hotField_ = notesDataset_->FindField(hotNoteFieldName_);
    noteTextField_ = notesDataset_->FindField(noteTextFieldName_);
    // The note type matters only for role checks, so AddNotes treats its absence as an error only
    // under note security.
    if (UseNoteSecurity && !NoteRoleTableName.isEmpty())
        noteTypeField_ = notesDataset_->FindField(NoteTypeFieldName);
}

// A role given by the caller wins, and MasterRole is then left as it is too. If the database is
// not found or is of another class, both roles stay unchanged.
void TtvnNoticeMemo::ResolveRoles() {
    if (!UserRole.isEmpty())
        return;
    TDatabase* database = nullptr;
    try {
        database = Session().FindDatabase(DatabaseName);
    } catch (const std::exception&) {
    }
    if (auto* app = dynamic_cast<TtvnDatabase*>(database)) {
        UserRole = app->CurrentRole();
        MasterRole = app->CurrentMasterRole();
    }
}

// Collects the codes open to the user's role or the master role. The codes are compared exactly
// later, including upper and lower case.
QSet<QString> TtvnNoticeMemo::LoadRoleCodes(const QString& roleTable, const QString& codeColumn) {
    ResolveRoles();
    TLiteQuery query;
    query.SetDatabaseName(DatabaseName);
    const QString role = PlainSqlIdentifier(UserRoleFieldName);
    query.SetSQLText(QStringLiteral("Select * from ") + PlainSqlIdentifier(roleTable) + QStringLiteral(" Where ") +
                     role + QStringLiteral(" = :USER_ROLE OR ") + role + QStringLiteral(" = :MASTER_ROLE Order by ") +
                     PlainSqlIdentifier(codeColumn));
    query.ParamByName(QStringLiteral("USER_ROLE")).SetAsString(UserRole);
    query.ParamByName(QStringLiteral("MASTER_ROLE")).SetAsString(MasterRole);
    query.Open();
    QSet<QString> codes;
    // One field reference serves the whole loop, since it reads the row the query currently stands
    // on.
    TField& code = *query.FieldByName(codeColumn);
    for (; !query.Eof(); query.Next())
        codes.insert(code.AsString());
    query.Close();
    return codes;
}

// Activate fills this set and the one for note types. Refresh only reads them, so a changed role
// takes effect at the next activation.
void TtvnNoticeMemo::OpenNoticeRoles() {
    allowedNoticeGroups_ = LoadRoleCodes(NoticeRoleTableName, NoticeGroupFieldName);
}

void TtvnNoticeMemo::OpenNoteRoles() {
    allowedNoteTypes_ = LoadRoleCodes(NoteRoleTableName, NoteTypeFieldName);
}

// A missing column reads as empty text, which lets optional columns such as Notice_Title be
// absent.
QString TtvnNoticeMemo::RuleText(const QString& column) const {
    const TField* field = ruleDataSet_->FindField(column);
    return field ? field->AsString() : QString();
}

// Leaves exactly one row in the scratch data set, a copy of the current record. The filter is
// switched off first so that an old expression cannot hide the new row. Columns are matched by
// name, and one without a counterpart stays unset.
void TtvnNoticeMemo::CopyRecordToExpressionDataSet() {
    expressionDataSet_->SetFiltered(false);
    expressionDataSet_->EmptyDataSet();
    expressionDataSet_->Append();
    for (TField* target : expressionDataSet_->DataFields())
        if (const TField* source = dataset_->FindField(target->FieldName()))
            target->SetValue(source->Value());
    expressionDataSet_->Post();
}

void TtvnNoticeMemo::Refresh() {
    // Emptied before the active check, so refreshing an inactive memo leaves it blank.
    clear();
    noticeList_.clear();
    popupList_.clear();
    if (!active_)
        return;

    if (UseNotices && dataset_ && ruleDataSet_->Active()) {
        // One copy serves all rules of this pass, since they test the same record.
        CopyRecordToExpressionDataSet();
        for (ruleDataSet_->First(); !ruleDataSet_->Eof(); ruleDataSet_->Next()) {
            // A rule whose group is not among the role's codes is skipped before it runs any
            // query.
            if (UseNoticeSecurity && !allowedNoticeGroups_.contains(RuleText(NoticeGroupFieldName)))
                continue;
            const QString text = EvaluateRule();
            // A rule that applies but has no message text is dropped here as well.
            if (text.isEmpty())
                continue;
            const QString display = FirstLetter(RuleText(DisplayTypeFieldName));
            // "P" goes only to the popup, "B" to both memo and popup, and any other letter or a
            // blank only to the memo. PreventAllNoticePopups suppresses just the popup half, so a
            // "B" notice still appears in the memo.
            if (display != QStringLiteral("P"))
                noticeList_ << text;
            if ((display == QStringLiteral("P") || display == QStringLiteral("B")) && !PreventAllNoticePopups)
                AddPopup(text, false, RuleText(QStringLiteral("Notice_Title")));
        }
    }

    if (useNotes_ && notesDataset_ && notesDataset_->Active())
        AddNotes();

    noticeList_ << AdditionalMemoNotices;
    // These lines have no title, so OnBeforeAddPopup is not asked about them.
    for (const QString& line : AdditionalPopupNotices)
        AddPopup(line, false, QString());

    // The memo is filled before the message box opens, so its text is already in place behind the
    // box.
    Display();
    PopUp();
}

// Walks all notes and then returns to the row the user was on. Controls are disabled meanwhile, so
// that bound controls do not follow the scan; EnableControls has to be called on both the normal
// and the error path to balance that.
void TtvnNoticeMemo::AddNotes() {
    TDataSet& notes = *notesDataset_;
    const TBookmark position = notes.GetBookmark();
    notes.DisableControls();
    try {
        // The notes may have been opened after the last binding, so a second attempt is made
        // before giving up. The error thrown below is caught in this method and leaves it as an
        // EDatabaseError.
        if (!priorityField_ || !hotField_ || !noteTextField_)
            BindNoteFields();
        if (!priorityField_ || !hotField_ || !noteTextField_ || (UseNoteSecurity && !noteTypeField_))
            throw std::runtime_error("note fields");
        const TField* staff = notes.FindField(QStringLiteral("Staff_Code"));
        const TField* title = notes.FindField(QStringLiteral("Note_Code"));
        for (notes.First(); !notes.Eof(); notes.Next()) {
            if (UseNoteSecurity && !allowedNoteTypes_.contains(noteTypeField_->AsString()))
                continue;
            QString text = noteTextField_->AsString();
            // With staff code "AB" the note "Call back" becomes "Call back (AB)".
            if (AppendStaffToNote && staff && !staff->AsString().isEmpty())
                text += QStringLiteral(" (") + staff->AsString() + QStringLiteral(")");
            // Tests the field rather than `text`, because an empty note with a staff code would
            // otherwise add a line holding just the code. A note marked both priority and hot can
            // go to memo and popup alike.
            if (priorityField_->AsString() == QStringLiteral("T") && !noteTextField_->AsString().isEmpty())
                noticeList_ << text;
            if (hotField_->AsString() == QStringLiteral("T") && !PreventAllNotePopups)
                AddPopup(text, true, title ? title->AsString() : QString());
        }
        // An empty data set may give no bookmark, and a bookmark may no longer be valid, so both
        // are checked before moving.
        if (!position.IsNull() && notes.BookmarkValid(position))
            notes.GotoBookmark(position);
        notes.EnableControls();
    } catch (...) {
        notes.EnableControls();
        throw EDatabaseError(QStringLiteral("Note fields not assigned"));
    }
}

// The handler can veto a titled popup by setting doPopup to false. A blank entry separates the
// texts: A and B are kept as A, blank, B.
void TtvnNoticeMemo::AddPopup(const QString& text, bool isNote, const QString& title) {
    if (OnBeforeAddPopup && !title.isEmpty()) {
        bool doPopup = true;
        OnBeforeAddPopup(title, isNote, doPopup);
        if (!doPopup)
            return;
    }
    if (!popupList_.isEmpty())
        popupList_ << QString();
    popupList_ << text;
}

// Chooses the evaluator by the first letter of the notice type. An unknown or blank type yields no
// notice.
QString TtvnNoticeMemo::EvaluateRule() {
    const QString type = FirstLetter(RuleText(NoticeTypeFieldName));
    if (type == QStringLiteral("C"))
        return EvaluateComponentRule();
    if (type == QStringLiteral("E"))
        return EvaluateFilterRule();
    if (type == QStringLiteral("L"))
        return EvaluateLookupRule();
    if (type == QStringLiteral("Q"))
        return EvaluateQueryRule();
    return QString();
}

// Applies when a named data set of the screen has rows. Unlike the filter and lookup rules, a
// setup error here is thrown to the caller and ends the whole refresh.
QString TtvnNoticeMemo::EvaluateComponentRule() {
    if (!ruleDataSet_->FindField(DatasetFieldName))
        throw EDatabaseError(QStringLiteral("Notice setup error. Notice field not present"));
    const QString name = RuleText(DatasetFieldName).trimmed();
    QObject* owner = window();
    TDataSet* found = nullptr;
    if (!name.isEmpty() && owner) {
        // Searches everything below the top-level window, ignoring case. A child that has the name
        // but is no data set does not end the search.
        const QList<QObject*> children = owner->findChildren<QObject*>();
        for (QObject* child : children)
            if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
                if ((found = dynamic_cast<TDataSet*>(child)))
                    break;
    }
    if (!found)
        throw EDatabaseError(QStringLiteral("Notice setup error. Dataset component not found."));
    if (auto* client = dynamic_cast<TClientDataSet*>(found))
        client->FetchOnDemand = true;
    found->Open();
    return found->IsEmpty() ? QString() : RuleText(MessageFieldName);
}

QString TtvnNoticeMemo::EvaluateFilterRule() {
    bool applies = false;
    try {
        expressionDataSet_->SetFilter(RuleText(FilterFieldName));
        expressionDataSet_->SetFiltered(true);
        int passed = 0;
        // The scratch data set holds one row, so the count is 1 when the record meets the
        // expression and 0 when it does not.
        for (expressionDataSet_->First(); !expressionDataSet_->Eof(); expressionDataSet_->Next())
            ++passed;
        applies = passed == 1;
    } catch (...) {
        // One bad expression must not stop the other rules.
        applies = false;
    }
    // The next rule must start unfiltered. This has its own try because resetting after a bad
    // expression may itself throw.
    try {
        expressionDataSet_->SetFiltered(false);
        expressionDataSet_->SetFilter(QString());
    } catch (...) {
    }
    return applies ? RuleText(MessageFieldName) : QString();
}

// Uses a value of the current record as key into another table, then compares a second value of
// the record with the one found there.
QString TtvnNoticeMemo::EvaluateLookupRule() {
    try {
        const TField& sourceKey = *dataset_->FieldByName(RuleText(SourceKeyFieldName).trimmed());
        const TField& sourceMatch = *dataset_->FieldByName(RuleText(SourceMatchFieldName).trimmed());
        const QString matchColumn = PlainSqlIdentifier(RuleText(LookupMatchFieldName).trimmed());
        TLiteQuery query;
        query.SetDatabaseName(kLookupDatabaseName);
        query.SetSQLText(QStringLiteral("Select ") + matchColumn + QStringLiteral(" from ") +
                         PlainSqlIdentifier(RuleText(LookupTableFieldName).trimmed()) + QStringLiteral(" where ") +
                         PlainSqlIdentifier(RuleText(LookupKeyFieldName).trimmed()) + QStringLiteral("=:KEY_VALUE"));
        query.ParamByName(QStringLiteral("KEY_VALUE")).SetAsString(sourceKey.AsString());
        query.Open();
        QStringList values;
        // Two rows are enough to know that the key is not unique, so reading stops there. No row
        // or two rows give no notice; the comparison needs exactly one value.
        for (; !query.Eof() && values.size() < 2; query.Next())
            values << query.Fields()[0]->AsString();
        query.Close();
        if (values.size() != 1)
            return QString();
        const QString op = RuleText(ComparisonTypeFieldName).trimmed();
        if (!NoticeComparisonApplies(op, sourceMatch.AsString(), values[0]))
            return QString();
        return NoticeLookupText(RuleText(MessageFieldName), op, values[0]);
    } catch (...) {
        // One bad lookup must not stop the other rules.
        return QString();
    }
}

// Applies when the rule's own query returns at least one row.
QString TtvnNoticeMemo::EvaluateQueryRule() {
    if (!ruleDataSet_->FindField(QueryFieldName))
        throw EDatabaseError(QStringLiteral("QueryFieldName is not correct"));
    TtvnSQLDataSet query;
    try {
        query.SetDatabaseName(DatabaseName);
        // Only the presence of a row matters, so small packets will do.
        query.PacketRecords = 1;
        query.SetSQLText(RuleText(QueryFieldName));
        query.Open();
    } catch (const std::exception& e) {
        // The failure text is returned as if it were the notice, so it is shown where the rule's
        // display type says and the remaining rules still run.
        return QStringLiteral("Problem with Query text: ") + QString::fromUtf8(e.what());
    }
    return query.IsEmpty() ? QString() : RuleText(MessageFieldName);
}

void TtvnNoticeMemo::Display() {
    if (!noticeList_.isEmpty()) {
        setPlainText(noticeList_.join(u'\n'));
        show();
        // Ten notices at a font height of 16 need 10 * 1.4 * 16 = 224 pixels, so a viewport 200
        // pixels high gets the scroll bar.
        const double needed = noticeList_.size() * 1.4 * fontMetrics().height();
        if (!scrollBarShown_ && viewport()->height() < needed) {
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            scrollBarShown_ = true;
        }
    } else if (AutoHide) {
        hide();
    }
}

// Shows all collected texts in one message box. A disabled memo opens none, though its own text is
// still filled.
void TtvnNoticeMemo::PopUp() {
    if (popupList_.isEmpty() || !isEnabled())
        return;
    MessageDlg(popupList_.join(u'\n'), mtInformation, TMsgDlgButtons(mbOK));
}

void TtvnNoticeMemo::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    // A new height can make the scroll bar necessary, so the check is repeated. An inactive memo
    // is left out, because Display could show or hide it.
    if (active_)
        Display();
}
