#pragma once
// TCustomOVMemberFormNew: the generic member layer of the member screen. SSN display, the hidden
// audit of member changes, and the way other screens open a member (GetMemberRecord,
// GetFormRecord).
//
// A save that changed an audited data set writes the hidden audit transaction (a MEMBER_TRANSACTION
// row and AUTO_AUDIT rows) and the member's rows in one database transaction: either all of them
// are written or none, and a failed save leaves the screen's changes in place for another try.
#include "records/RecordsExport.h"
#include "records/entry/CustomOVMainEntryForm.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class TFileDropForwarder;
class TtvnDocumentManager;
class TDBPictureEdit;
class TMemberAuditHook;
class TtvnBatchSQLDataset;
class TtvnCustomSQLDataset;

class OSTRIVO_RECORDS_EXPORT TCustomOVMemberFormNew : public TCustomOVMainEntryForm {
    Q_OBJECT
public:
    explicit TCustomOVMemberFormNew(QWidget* owner = nullptr);
    ~TCustomOVMemberFormNew() override;

    // --- components of this layer
    QPushButton* TransButton = nullptr;
    QPushButton* PrintButton = nullptr;

    // --- fields
    bool HiddenAuditEnabled = false;
    // The automatic member history; nothing in this system switches it on.
    bool AutoHistoryEnabled = false;
    // The data sets whose changes are audited, by name.
    struct TAuditedDataSet {
        QString Name;
        TtvnBatchSQLDataset* DataSet;
    };
    QList<TAuditedDataSet> AuditedDataSetList;
    // The control named "SSNEdit".
    QPointer<TDBPictureEdit> TargetSSNEdit;
    bool FullSSNisShowing = false;
    bool InReconcile = false;
    bool FTransBtnAntiRecursion = false;
    bool DoPhotos = false;
    QString PhotoPath;
    // The member's photo kept among the member's documents (a layout with document photos sets
    // these): a picture dropped on PhotoDropWinControl is recorded through the photo document
    // manager, and the pictures show in the two images.
    bool DoDocumentPhotos = false;
    TtvnDocumentManager* PhotoDocumentManager = nullptr;
    QWidget* PhotoDropWinControl = nullptr;
    QLabel* DocPhotoImage1 = nullptr;
    QLabel* DocPhotoImage2 = nullptr;
    QLabel* PhotoErrorMessageLabel1 = nullptr;
    QLabel* PhotoErrorMessageLabel2 = nullptr;
    // A picture dropped on PhotoDropWinControl (the first dropped file).
    void PhotoDropped(const QString& fileName);
    int LastPicWidth = 0;
    int LastPicHeight = 0;

    // --- virtual operations of this layer
    virtual bool UseSINFormat() { return false; }
    virtual void AfterSSNChange(const QString& /*NewSSN*/) {}
    virtual bool SSNEditAllowed() { return true; }
    virtual void AfterMemberFormCreate() {}
    virtual void OpenAutoHistory() {}
    virtual void RefreshAutoHistory() {}
    virtual void ApplyAutoHistory() {}
    virtual void BeforeApplyMemberChanges() {}
    virtual void AfterAuditedSave() {}
    // The member's rows and their audit are written; the save's transaction is still open.
    virtual void AfterMemberChangesWritten() {}
    virtual void EditSSN(bool UseSIN);
    virtual void SetupPhotoDrop();
    virtual void RefreshDocumentPhotos();
    // TargetID: a MEMBER_TABLE_ID as text, or "SEARCH", "SEARCHANDGO" or "NONE".
    virtual void GetMemberRecord(const QString& TargetID);

    // The form registry's open-on-a-record call: "SEARCH" with MEMBER_TABLE_ID=<key> in the list.
    void GetFormRecord(const QString& action, const QStringList& valueList) override;

    void SaveChanges() override;
    void SaveButtonClick(QObject* sender) override;
    // "Transaction": saves pending changes, then opens the payment screen on the member shown (the
    // installed quick-transaction opener). Ignored while it runs.
    virtual void TransButtonClick();
    void FindButtonClick() override;
    // The search dialog in use serves this screen: its rows go to this screen's member.
    void BindSearchDialog();
    void AfterSearch() override;

    // Some open audited data set, after posting its pending edit, holds unapplied changes.
    bool ChangesMadeSomewhere();
    // The member shown: its MEMBER_TABLE_ID, or MemberRecord::kNoMemberShown.
    int CurrentMemberTableID() const;
    // Shows the member's SSN in the SSN edit, read-only in enciphered mode: the masked number, or the
    // deciphered one when the user is authorised and wants it ("Show Full SSN").
    void RefreshSSNDisplay(bool force = false);
    // "Show Full SSN" ticked or not.
    void SetShowFullSSN(bool show);
    // "What is this Field?" of the SSN edit in enciphered mode.
    static QString EncipheredSSNFieldDescription();
    bool FullSSNWanted = false;

protected:
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void changeEvent(QEvent* event) override;
    bool RecordHasMemberKey() const override { return true; }
    // The screen became the active window.
    virtual void FormActivate();
    void InstallAuditHooks();
    // Takes the hooks off their data sets; a screen that owns audited data sets calls it before they go.
    void RemoveAuditHooks();

private:
    std::vector<std::unique_ptr<TMemberAuditHook>> auditHooks_;
    // The hidden audit gathers field changes only while a save prepared it.
    bool auditing_ = false;
    TFileDropForwarder* photoDrop_ = nullptr;
};
