#pragma once
// The read-only memo that entry screens place above their data: for the record shown it lists the
// notices that apply (rules kept in a table, by notice group), the record's priority notes, and the
// screen's own lines, and pops up the urgent ones. Each rule tests the record one of four ways:
// "C" a data set of the screen has rows, "E" a filter expression over the record, "L" a value of the
// record compared with one looked up in another table, "Q" a query has rows. Roles may limit the
// notice groups and note types a user sees.
//
// Values of the record reach lookup statements as parameters; table and column names from the rule
// table must be plain identifiers (a rule with any other name does not apply).
#include "components/ComponentsExport.h"

#include <QPlainTextEdit>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TClientDataSet;
class TDataSet;
class TField;
class TtvnSQLDataSet;

class OSTRIVO_COMPONENTS_EXPORT TtvnNoticeMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TtvnNoticeMemo(QWidget* owner = nullptr);
    ~TtvnNoticeMemo() override;

    bool Active() const { return active_; }
    void SetActive(bool active);
    // Rebuilds the notices for the current record; screens call it when they move to another record.
    void Refresh();
    // Reads the rules of this memo's notice group again.
    void RefreshTypeDataSet();
    // Forgets a data set that is going away.
    void Notification(TDataSet* removed);

    QString DatabaseName;
    QString TableName = QStringLiteral("Notice_Type");
    QString NoticeGroupFieldName = QStringLiteral("NOTICE_GROUP_CODE");
    QString NoticeGroup;
    TClientDataSet* Dataset() const { return dataset_; }
    void SetDataset(TClientDataSet* source) { dataset_ = source; }

    QString NoticeCodeFieldName = QStringLiteral("NOTICE_CODE");
    QString NoticeTypeFieldName = QStringLiteral("NOTICE_TYPE");
    QString DisplayTypeFieldName = QStringLiteral("DISPLAY_TYPE");
    QString MessageFieldName = QStringLiteral("MESSAGE_TEXT");
    QString FilterFieldName = QStringLiteral("FILTER_EXPRESSION");
    QString SourceKeyFieldName = QStringLiteral("SOURCE_KEY_FIELD");
    QString SourceMatchFieldName = QStringLiteral("SOURCE_MATCH_FIELD");
    QString LookupTableFieldName = QStringLiteral("LOOKUP_TABLE_NAME");
    QString LookupKeyFieldName = QStringLiteral("LOOKUP_KEY_FIELD");
    QString LookupMatchFieldName = QStringLiteral("LOOKUP_MATCH_FIELD");
    QString ComparisonTypeFieldName = QStringLiteral("COMPARISON_TYPE");
    QString DatasetFieldName = QStringLiteral("DATASET_NAME");
    QString QueryFieldName = QStringLiteral("SELECT_QUERY");

    bool UseNotices = true;
    bool UseNoticeSecurity = false;
    QString NoticeRoleTableName = QStringLiteral("NOTICE_GROUP_ROLE");
    QString UserRoleFieldName = QStringLiteral("USER_ROLE");

    bool UseNotes() const { return useNotes_; }
    void SetUseNotes(bool use);
    TDataSet* NotesDataset() const { return notesDataset_; }
    void SetNotesDataset(TDataSet* notes);
    const QString& PriorityNoteFieldName() const { return priorityNoteFieldName_; }
    void SetPriorityNoteFieldName(const QString& name);
    const QString& HotNoteFieldName() const { return hotNoteFieldName_; }
    void SetHotNoteFieldName(const QString& name);
    const QString& NoteTextFieldName() const { return noteTextFieldName_; }
    void SetNoteTextFieldName(const QString& name);
    QString NoteTypeFieldName = QStringLiteral("NOTE_TYPE_CODE");
    bool UseNoteSecurity = false;
    QString NoteRoleTableName = QStringLiteral("NOTE_TYPE_ROLE");

    // The roles used for security; taken from the application connection when UserRole is empty.
    QString UserRole;
    QString MasterRole;

    QStringList AdditionalMemoNotices;
    QStringList AdditionalPopupNotices;
    bool PreventAllNoticePopups = false;
    bool PreventAllNotePopups = false;
    bool AutoHide = false;
    bool IgnoreRepeatMessages = false;
    // A note's text gets " (" + its Staff_Code + ")" when the notes have that column and it is set.
    bool AppendStaffToNote = true;
    // Lets the screen veto one pop-up entry by its title (a rule's Notice_Title, a note's Note_Code).
    std::function<void(const QString& noticeTitle, bool isNote, bool& doPopup)> OnBeforeAddPopup;

    // What the last rebuild found: the memo's lines and the pop-up's text.
    const QStringList& NoticeList() const { return noticeList_; }
    const QStringList& PopupList() const { return popupList_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Activate();
    void Deactivate();
    void ApplyDefaults();
    void BindNoteFields();
    void OpenNoticeRoles();
    void OpenNoteRoles();
    QSet<QString> LoadRoleCodes(const QString& roleTable, const QString& codeColumn);
    void ResolveRoles();
    void CopyRecordToExpressionDataSet();
    // The notice text of the current rule row, or empty when it does not apply.
    QString EvaluateRule();
    QString EvaluateComponentRule();
    QString EvaluateFilterRule();
    QString EvaluateLookupRule();
    QString EvaluateQueryRule();
    void AddNotes();
    void AddPopup(const QString& text, bool isNote, const QString& title);
    void Display();
    void PopUp();
    QString RuleText(const QString& column) const;

    bool active_ = false;
    TClientDataSet* dataset_ = nullptr;
    TDataSet* notesDataset_ = nullptr;
    bool useNotes_ = true;
    QString priorityNoteFieldName_ = QStringLiteral("PRIORITY");
    QString hotNoteFieldName_ = QStringLiteral("HOT");
    QString noteTextFieldName_ = QStringLiteral("NOTE");
    TField* priorityField_ = nullptr;
    TField* hotField_ = nullptr;
    TField* noteTextField_ = nullptr;
    TField* noteTypeField_ = nullptr;

    std::unique_ptr<TtvnSQLDataSet> ruleDataSet_;
    std::unique_ptr<TClientDataSet> expressionDataSet_;
    QSet<QString> allowedNoticeGroups_;
    QSet<QString> allowedNoteTypes_;
    QStringList noticeList_;
    QStringList popupList_;
    bool scrollBarShown_ = false;
};
