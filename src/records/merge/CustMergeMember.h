#pragma once
// The member merge screen: the person picks the duplicate record (the source) and the correct one
// (the destination) with the member search, and "Merge" moves everything of the source onto the
// destination through TMemberMerge, in one database transaction. The edition and leaf layers
// (ORVUMergeMember.h, MergeMember.h) add the card number, the deletion of the source, the edition's
// tables and snapshots, and the credit-balance recomputation.
#include "records/RecordsExport.h"
#include "framework/forms/tvnScaledForm.h"
#include "records/merge/MemberMerge.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TDataSet;
class TtvnDBLookupDlg;

class OSTRIVO_RECORDS_EXPORT TCustomMergeMemberForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TCustomMergeMemberForm(QWidget* parent = nullptr);
    ~TCustomMergeMemberForm() override;

    bool DoNoteOnDestination = true;
    bool DoNoteOnSource = true;
    int SourceMemberTableID = 0;
    int DestinationMemberTableID = 0;
    QString SourceMemberID;
    QString DestinationMemberID;

    QLabel* SourceLabel;
    QPushButton* SourceSearchButton;
    QPlainTextEdit* SourceEdit;
    QLabel* DestinationLabel;
    QPushButton* DestinationSearchButton;
    QPlainTextEdit* DestinationEdit;
    QPushButton* MergeButton;
    QLabel* ExplanationLabel;
    QGroupBox* OptionBox;
    QCheckBox* DeleteSourceCheck;

    virtual QString GetMemberDescription(TDataSet& dataSet);
    // The settings the merge runs with (the layers add theirs).
    virtual TMemberMergeSettings MergeSettings();

    void SourceSearchClick();
    void DestinationSearchClick();
    void MergeClick();
    // Clears both choices ("Not Selected").
    void ResetSelection();

protected:
    void Search(bool source);
    void MemberChosen(bool source, TDataSet& chosen);
    void UpdateMergeButton();

private:
    TtvnDBLookupDlg* ownSearch_;
};
