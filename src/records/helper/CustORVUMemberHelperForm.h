#pragma once
// TCustORVUMemberHelperForm: the rules of the member screen, which the screen's events hand to it
// (the handler named X calls the helper's IMHX). It is never shown and needs no window: it works on
// the member screen it was made for, through the screen's components, so it runs and is tested like
// any other rule class. Each member screen has a helper of its own.
//
// It keeps the rights (STAFF levels, checked SYSDBA), the button states, the "Edit" lock, the hooks
// of a save in their order, the defaults of new rows of the member's satellites, the grid view and
// the hand-over to new-member entry.
#include "records/RecordsExport.h"
#include "platform/data/DataSet.h"
#include "records/helper/MemberRights.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class TDataSet;
class TORVUExpMemberForm;
class TtvnImage;
struct TtvnPageListItem;
class TtvnPageAssistant;
class TMemberIOFieldHelper;

// Runs the new-member entry for a member screen (the dialog of its own feature); true when the
// person confirmed a new member, whose key is then in `newMemberTableID`. Without one installed the
// screen's plain insert stands: the new member row is on the screen to be filled in and saved.
using TNewMemberEntry = std::function<bool(TORVUExpMemberForm& screen, int& newMemberTableID)>;
OSTRIVO_RECORDS_EXPORT void SetNewMemberEntry(TNewMemberEntry entry);

class OSTRIVO_RECORDS_EXPORT TCustORVUMemberHelperForm : public QObject {
    Q_OBJECT
public:
    TCustORVUMemberHelperForm();
    ~TCustORVUMemberHelperForm() override;

    QString Caption() const { return QStringLiteral("ORVU Member Helper Form"); }
    // The member screen served; null before IMHBeforeInheritedCreate and after IMHFormDestroy.
    TORVUExpMemberForm* MemberForm() const { return form_; }

    // --- fields
    QPointer<TtvnImage> Thumb;
    bool UseNewDBParticipantField = false;
    bool MemberFormShown = false;
    bool InEmpHistoryEdit = false;
    bool AllowMultipleActiveRegistrations = false;
    bool InReplicatingJob = false;
    int DuesMonthsOwedHighlightCount = 0;
    bool RefreshNeeded = false;
    int TargetMTID = 0;
    QString TargetNameSSN;
    // The rights read at the screen's show (RightsRead from then on).
    TMemberRights Rights;
    bool RightsRead = false;
    // The international office's fields: the field-change dialog, the stamping, SSN and address rules.
    std::unique_ptr<TMemberIOFieldHelper> IOFields;

    // --- virtual operations (the slots of the edition layer)
    virtual void AfterHelperFormShow() {}
    virtual QDate AnnualStatementStartDate(int Year, int Month, int Day);
    virtual QDate AnnualStatementEndDate(int Year, int Month, int Day);
    virtual bool LocalConfirmQualBookOK(const QString&, const QString&, int) { return true; }
    virtual bool ShowWorksiteName() { return true; }
    virtual void IMHAdjustWorksiteCodeDisplay(QObject*) {}
    virtual void AfterJobReplicated() {}
    virtual void BeforeShowIOFieldChangeDlg(QWidget*) {}
    virtual void IMHMemberSDSNewRecord(TDataSet& DataSet);
    virtual void SetJobSlipFormDefaults() {}
    virtual void DoCustomFinFilter() {}
    virtual void IMHAfterInheritedCreate(TORVUExpMemberForm& MemberForm);
    virtual void IMHUpdateButtonState();
    virtual void IMHAfterSearchAfterInherited();
    virtual void IMHFormShow(QObject* Sender);
    virtual void IMHPrimaryDataSourceStateChange(QObject* Sender);

    // --- lifecycle
    void IMHBeforeInheritedCreate(TORVUExpMemberForm& MemberForm);
    void IMHFormActivate();
    void IMHFormClose();
    void IMHFormDestroy();
    void IMHSetFormInactive();
    void IMHAfterSearchBeforeInherited();
    void IMHFormResize();

    // --- editing lock and buttons
    void IMHSetAllowEditing(bool Value);
    void IMHbbEditClick();
    void IMHDetailSourceStateChange(QObject* Sender);
    void IMHDetailDelete();

    // --- saving
    void IMHBeforeAllDatasetUpdates();
    void IMHApplyAllDatasetUpdates();
    void IMHSaveButtonClick();
    void IMHSaveNonDatasetAssistantChanges();
    void IMHRevertButtonClick();
    void IMHCancelButtonClick();
    void IMHAddDatasetsToAuditedList();
    // The stamping of the audit transaction, and the field-change dialog's overrides written with the save.
    void IMHMakeIOCompatibleActivity();
    void IMHWriteFieldChangeOverrides();

    // --- new member
    void IMHGetNewMember(int CurrentMTID);

    // --- pages, grid and search
    void IMHMainPageControlChange();
    void IMHcbGridViewClick();
    void IMHGridFind();
    void IMHTableViewAfterRecordSelection(QObject* Sender, TDataSet& DataSet);
    void IMHMainGridDblClick();
    void IMHMainGridTitleButtonClick() {}
    void IMHcbMultiSelectClick();
    void IMHcbRowSelectClick() {}
    static TtvnPageListItem* IMHGetPageAssistantPageByName(TtvnPageAssistant& Assistant, const QString& TabSheetName);
    static void IMHGetMeFreshData(TDataSet& DataSet);
    void MemberSearchDlgAfterRecordSelection(QObject* Sender, TDataSet& DataSet);
    void IMHMemberBDSProviderGetDataSetProperties();

    // --- new rows of the member's satellites
    void IMHMemberSDSAfterInsert(TDataSet& DataSet);
    void IMHMemberSDSBeforeEdit(TDataSet& DataSet);
    void IMHMemberOtherBDSNewRecord(TDataSet& DataSet);
    void IMHMemberPhoneBDSAfterInsert(TDataSet& DataSet);
    void IMHMemberPhoneBDSBeforePost(TDataSet& DataSet);
    void IMHMemberRelationBDSAfterInsert(TDataSet& DataSet);
    void IMHMemberNoteBDSOnNewRecord(TDataSet& DataSet);

    // --- check boxes: a box in the "no value" state becomes unchecked
    void IMHGenericHandleNoValueCheckboxClick(QObject* Sender);
    void IMHAnyDBCheckBox4Click(QObject* Sender);

    // --- the member's dues on the screen
    // The member's charge status read for the member shown (closed when none is shown).
    void IMHOpenChargeStatus();
    void IMHAfterGetMainRecord();
    void IMHLastActivityBDSCalcFields(TDataSet& DataSet);

    // --- the photo of the photo page
    void IMHLoadPhotoID();
    void IMHAdjustBitmapSize();
    // Stores the member's ID photo (asks for a picture when `Path` is empty) under the member's own
    // name in the photo folder: the card number, else MEMBER_ID. A member without a name of its own
    // (a shared card number, a masked MEMBER_ID) gets no photo: nothing is stored, and the user is
    // told why.
    bool AddPhoto(const QString& Path);
    void RemovePhoto();
    // A picture dropped on the photo page: stored as the ID photo and recorded as the member's
    // "Member Photo" document.
    void IMHDragPhoto(const QString& Path);
    // The one folder of ID photos: "PhotoStorageDirectory", else the main folder's "Photos".
    static QString MemberPhotoFolder();
    // The names the member's own photo files may have: the card number first, then MEMBER_ID;
    // none when the member has no name of its own.
    QStringList MemberPhotoNames() const;

    // --- the documents page
    void IMHSetupDocumentManager();
    void IMHDocumentManagerDocumentTableAfterOpen(TDataSet& DataSet);
    void IMHDocumentManagerBeforePost(TDataSet& DataSet);
    void IMHLinkDocToActivity();
    void IMHUnLinkDocToActivity();
    void IMHEmailClick();

    // The rights table applied at show (also callable when the rights change).
    void ApplyRights();
    // Every data control of the screen read-only (the view-only member user).
    void SetDataControlsReadOnly(bool ReadOnly);

protected:
    // The photo page gets its real size only when it is first shown: the photo is fitted to it again.
    bool eventFilter(QObject* watched, QEvent* event) override;
    TORVUExpMemberForm* form_ = nullptr;
};
