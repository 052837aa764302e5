#pragma once
// TCustORVUActivityMemberDetailForm: the base of the activity forms with a Member Info tab (card
// number, status, type and names). It owns the card number rules: a number another member holds is
// refused and the old one put back; a number the activity drew and the clerk replaced may go back to
// its generator for reissue.
#include "activities/ActivitiesExport.h"
#include "activities/edition/CustORVUActivityForm.h"

class QGroupBox;
class TDBComboBox;
class TDBPictureEdit;

class OSTRIVO_ACTIVITIES_EXPORT TCustORVUActivityMemberDetailForm : public TCustORVUActivityForm {
    Q_OBJECT
public:
    explicit TCustORVUActivityMemberDetailForm(QWidget* parent, const QString& name);

    QGroupBox* MemberGroup;
    QGroupBox* SSNGroup;
    TDBPictureEdit *SSNEdit, *CardEdit, *LastNameEdit, *FirstNameEdit, *MiddleEdit;
    TDBComboBox *StatusLookup, *MEmber_Type_Lookup;
    QLabel *CardLabel, *StatusLabel, *TypeLabel, *LastNameLabel, *FirstNameLabel, *MiddleLabel;

    bool RestoreOldPaidThru() override { return true; }
    void AfterCreate() override;
    // The card number as the card edit was entered.
    QString FCardNoBeforeEdit;
    virtual void CardEditEnter();
    // False when the typed number was refused (another member holds it: the old number is back).
    virtual bool CardEditExit();

protected:
    // Places a caption and its control on a sheet (the forms' layouts are absolute, as designed).
    static void Place(QWidget* control, QWidget* parent, int left, int top, int width, int height = 22);
    QLabel* Caption(const QString& text, QWidget* parent, int left, int top, int width = 90);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The member types offered (the dues module's member type list, narrowed by a form's filter).
    void FillMemberTypes(const QString& filter = QString());
    void FillStatuses();
    int MemberKey();
};
