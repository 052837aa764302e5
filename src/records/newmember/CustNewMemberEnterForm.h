#pragma once
// TCustNewMemberEnterForm: the generic layer of the new-member entry. It asks for the SSN first,
// checks it against MEMBER, then opens the name and address fields; on OK it copies the blank rows
// it collected into the caller's member data sets and has the member written (see
// NewMemberWrite.h): the caller's write, the checks again and the audit rows in one transaction.
//
// The blank rows are in-memory data sets made when the dialog shows; the edits are bound to them.
// What the dialog has checked so far is in `FStatusSet` (NewMemberStatus.h). The edition layers
// override the virtual operations; the leaf lays the controls out.
#include "records/RecordsExport.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/dialogs/ModalResult.h"
#include "records/newmember/NewMemberLookups.h"
#include "records/newmember/NewMemberStatus.h"
#include "records/newmember/NewMemberWrite.h"

#include <QColor>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QGroupBox;
class TDatabase;
class TDBPictureEdit;
class TtvnDBPhoneMaskEdit;
class TDBComboBox;
class TtvnDatasetAssistant;

class OSTRIVO_RECORDS_EXPORT TCustNewMemberEnterForm : public QDialog {
    Q_OBJECT
public:
    TCustNewMemberEnterForm(TDatabase& database, QWidget* parent = nullptr);
    ~TCustNewMemberEnterForm() override;

    // --- what callers set
    // The caller's member data set (the row the dialog fills) and its satellites; each may be null.
    TDataSet* LocalMemberBDS = nullptr;
    TDataSet* LocalMemberOtherBDS = nullptr;
    TDataSet* LocalMemberWorkBDS = nullptr;
    TDataSet* LocalMemberUnionSDS = nullptr;
    // Set by the member screen: the dialog edits the rows the screen already inserted.
    TtvnDatasetAssistant* DatasetAssistant() const { return FDatasetAssistant; }
    void SetDatasetAssistant(TtvnDatasetAssistant* assistant) { FDatasetAssistant = assistant; }
    bool NoSSNRequirementMode() const { return FNoSSNRequirementMode; }
    void SetNoSSNRequirementMode(bool value);
    QColor RequiredColor() const { return FRequiredColor; }
    void SetRequiredColor(const QColor& color) { FRequiredColor = color; }
    // The caller's write of the member rows, run inside the new member's transaction at OK. Unset,
    // OK only fills the caller's data sets, and the caller runs WriteFollowingRows inside the
    // transaction of its own write.
    std::function<void()> WriteCallerRows;
    // Fired at the end of showing, after the blank member row was inserted.
    std::function<void(TCustNewMemberEnterForm&)> AfterInsert;
    // Writes the new member's audit transaction and paid-through overrides (the program's audit form).
    TNewMemberAuditWriter AuditWriter = TNewMemberAuditWriter::Program();

    // --- what callers read after OK
    int NewMemberTableID() const { return FNewMemberTableID; }
    const QString& NewSSN() const { return FNewSSN; }
    const TStatusSet& StatusSet() const { return FStatusSet; }
    // The checks and the audit rows of the member just filled in, inside the caller's transaction.
    void WriteFollowingRows();

    // The ordinary modal show (also the pseudo-modal one: this build keeps no other windows usable).
    TModalResult ShowModal();
    TModalResult FakeShowModal() { return ShowModal(); }

    // --- the controls
    QWidget* EntryPanel = nullptr;
    TDBPictureEdit* SSNEdit = nullptr;
    TDBPictureEdit* LastNameEdit = nullptr;
    TDBPictureEdit* FirstNameEdit = nullptr;
    TDBPictureEdit* MIEdit = nullptr;
    TDBComboBox* SuffixCombo = nullptr;
    TDBPictureEdit* Address1Edit = nullptr;
    TDBPictureEdit* Address2Edit = nullptr;
    TDBPictureEdit* CityEdit = nullptr;
    TDBPictureEdit* StateEdit = nullptr;
    TDBPictureEdit* ZipEdit = nullptr;
    TtvnDBPhoneMaskEdit* HomePhoneEdit = nullptr;
    TtvnDBPhoneMaskEdit* MobilePhoneEdit = nullptr;
    TDBPictureEdit* EMailEdit = nullptr;
    TDBPictureEdit* BirthDateEdit = nullptr;
    TDBComboBox* GenderCombo = nullptr;
    TDBPictureEdit* EthnicEdit = nullptr;
    TDBPictureEdit* EmployerEdit = nullptr;
    TDBPictureEdit* JobClassEdit = nullptr;
    QLabel* MessageLabel = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // --- the blank rows
    TClientDataSet BlankMemberCDS;
    TClientDataSet BlankMemberOtherCDS;
    TClientDataSet BlankMemberUnionCDS;
    TClientDataSet BlankMemberWorkCDS;
    TDataSource BlankMemberSource;
    TDataSource BlankMemberUnionSource;

    // --- the virtual operations
    virtual void ShowDuplicateNotice();
    virtual void CreateMemberRows();
    virtual bool ValidateEntries();
    virtual void EnableEntryControl(QWidget* control, bool enabled);
    virtual bool IsRequiredControl(QWidget* control);
    virtual bool ConfirmPossibleDuplicate();
    virtual void SetBadAddressFlag(TDataSet& memberOther);
    virtual void EnableEntryControls(bool enabled);
    virtual void AutoVerifyAddress() {}
    virtual void UpdateDivisions() {}
    virtual bool NeedsDuplicateConfirmation();
    virtual void SetStatus();
    virtual void ValidateSSN(const QString& text);
    virtual void ValidateValue(const QString& value, QWidget* control);
    virtual bool UsesSIN() { return false; }
    // With enciphered SSNs the edit holds the number in TEMP_MEMBER_ID; MEMBER_ID gets its masked form.
    virtual QString GetSSNFieldName() { return FEncryptedSSN ? QStringLiteral("TEMP_MEMBER_ID") : QStringLiteral("MEMBER_ID"); }
    virtual QString GetDuplicateMessage() { return QStringLiteral("Another member with this SSN was found."); }
    virtual void AfterSSNStored() {}

    // The SSN edit's check (on leaving it): empty text, or a number that passes the mask.
    void SSNEditValidate();
    // OK pressed.
    void OKButtonClick();
    // The message's flash timer (250 ms) and its ticks.
    QTimer FlashTimer;
    int FlashCounter = 0;

protected:
    // Runs a control's handler; a failure is shown and the dialog goes on, so that nothing reaches
    // the event loop.
    void Guarded(const std::function<void()>& handler);
    // Builds the controls of every layer (each layer adds its own after its base's), then the leaf's
    // layout; called once by the leaf's constructor.
    void Build();
    virtual void CreateControls();
    virtual void ArrangeLayout() = 0;
    // The showing steps: blank rows, options, focus.
    virtual void PrepareShow();
    // OK's steps that the edition layers add: a refusal before the entries are checked (false keeps
    // the dialog open), the rows' completion after they were copied, and the audit transaction written.
    virtual bool BeforeEntriesValidated() { return true; }
    virtual void AfterMemberRowsCreated() {}
    virtual void NewTransactionWritten(int) {}
    // The request the write needs, from the blank rows.
    virtual TNewMemberRequest WriteRequest();
    // The text of the SSN as the blank row holds it.
    QString SSNText();
    void SetMessage(const QString& text, const QColor& color, bool bold);
    void InsertBlankMember(const QString& keepSSN = QString());
    TDBPictureEdit* Edit(const QString& name, const QString& field, TDataSource* source, int maxLength);
    void FlashTick();
    // Copies every non-empty field (but MEMBER_TABLE_ID) to the target's same-named field.
    static void CopyAllFieldValues(TDataSet& from, TDataSet& to);
    void FillSatellite(TDataSet* target, TDataSet& blank, bool memberOther);

    TDatabase& database_;
    TNewMemberLookups lookups_;
    TStatusSet FStatusSet;
    bool AllowDupMemberID = false;
    bool FNoSSNRequirementMode = false;
    // The office keeps SSNs enciphered (E_MEMBER_ID), read when the dialog is made.
    bool FEncryptedSSN = false;
    // The stored (enciphered) form of a number, as the look-ups compare it.
    QString StoredSSNValue(const QString& text);
    QColor FRequiredColor = Qt::yellow;
    int FNewMemberTableID = 0;
    QString FNewSSN;
    TtvnDatasetAssistant* FDatasetAssistant = nullptr;
    std::optional<TFoundMember> lastFound_;
    bool prepared_ = false;
    bool built_ = false;

    void showEvent(QShowEvent* event) override;
};
