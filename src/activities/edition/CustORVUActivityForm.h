#pragma once
// TCustORVUActivityForm: the union edition's base of every activity form. It remembers the member's
// 'D' dates from before the activity, records the new dues date, member type and card number in the
// activity details, and keeps the member's basic dues ('D') and death-benefit ("DB") charges in step
// with the member's new state: removed before a change, made again with the remembered quantities.
#include "activities/ActivitiesExport.h"
#include "activities/forms/CustomActivityForm.h"

#include "framework/periods/Periods.h"
#include "platform/data/DataSource.h"

#include <QMap>

class QGroupBox;
class QLineEdit;
class TtvnDBPeriodSpin;
class TCustORVUDuesActivityDataForm;
class TCustDuesActivityDataForm;
class TField;

class OSTRIVO_ACTIVITIES_EXPORT TCustORVUActivityForm : public TCustomActivityForm {
    Q_OBJECT
public:
    // "Could not find DuesActivityForm" when no edition dues module is open.
    explicit TCustORVUActivityForm(QWidget* parent, const QString& name = QStringLiteral("TCustORVUActivityForm"));

    // The activity date by period, bound to the transaction's Effective_Date; its buttons only move it.
    QLabel* Label3;
    TtvnDBPeriodSpin* MasterActivityDatePeriodSpin;
    QLabel* Label2X4;
    QLineEdit* DiffInFeeEdit;

    // The quantity of each code RemoveDuesCharges took away, until CreateDuesCharges uses it (once:
    // a later making computes again).
    QMap<QString, int> FQuanList;
    QDate OriginalPaidThruDate() const { return FOriginalPaidThruDate; }
    QDate OriginalChargeThruDate() const { return FOriginalChargeThruDate; }
    TCustORVUDuesActivityDataForm* DuesActivityDF = nullptr;
    // The member's union row and the activity details, for the forms' bound controls.
    TDataSource MemberUnionSource, ActivityDetailSource;

    // --- virtual operations of the layer
    // Deletes the unpaid charges of quantity 0, and the 'D' (DuesOnly) and "DB" (IncludeDB) charges,
    // remembering their quantities. An error stops it with its message (the save does not go on).
    virtual void RemoveDuesCharges(bool duesOnly, bool includeDB);
    // Makes the member's unpaid 'D' and "DB" charges anew. A charge that cannot be made is reported
    // as a warning naming its code; the work goes on.
    virtual void CreateDuesCharges(bool refresh, bool makeDues, bool makeDB);
    virtual bool GetDBParticipation(int& dbCount);
    virtual bool ShowDeathBenefitCounts() { return false; }

    void AfterCreate() override;
    void LoadDefaults() override;
    bool PostMemberChanges() override;

    // --- helpers for the edition's forms
    void LoadDetailFromCharge(const QString& chargeCode, const QString& detailField);
    void SetRequirementUnitAmount(const QString& chargeCode, const QString& detailField);
    void ShowDeathBenefitGroup(QGroupBox* groupBox);
    void ReturnIssuedCardNumber();
    // "Please fill in a valid birth date.   A member must be at least 16 years old."
    void CheckMinimumAge();
    void DiffInFeeEditExit();

protected:
    QDate FOriginalPaidThruDate, FOriginalChargeThruDate;
    // What the edition's forms read around them: the dues module, an option's text, the period type
    // of dues periods (option "PeriodTypeStr", monthly when empty), an activity detail field (null
    // when the office keeps no such detail) and the member's field.
    TCustDuesActivityDataForm& Module();
    QString Option(const QString& name);
    TtvnPeriodType DuesPeriodType();
    TField* Detail(const char* field);
    QString DetailText(const char* field);
    TField* MemberField(const char* field);
    // The payment screen shows its Activity tab, then the message is raised.
    [[noreturn]] void FailOnActivityTab(const QString& message);
    // Puts the transaction into edit. Its activity details are read again when the transaction goes
    // into edit: their pending edit is posted first so that it is kept.
    void EditTransaction();
    bool DatesRemembered() const { return datesRemembered_; }
    QString MemberText(const char* field);
    void SetDetail(const char* field, const QVariant& value);

private:
    bool datesRemembered_ = false;
    void MakeDuesCharge(bool refresh);
    void MakeDBCharge(bool refresh, int participationCount);
    // The latest activity date the spin offers: the month after the batch period.
    void SetSpinMaximum();
};
