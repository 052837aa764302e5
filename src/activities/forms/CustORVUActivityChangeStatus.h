#pragma once
// TCustORVUActivityChangeStatusForm: the base of the member type changes ("A", "BA", "FP"). The new
// type's generator issues the member's card number as the form loads; deleting or reverting the
// activity returns it.
#include "activities/ActivitiesExport.h"
#include "activities/forms/CustORVUDiffInFee.h"

class TActivityDBDateEdit;
class TDBComboBox;
class TDBPictureEdit;

class OSTRIVO_ACTIVITIES_EXPORT TCustORVUActivityChangeStatusForm : public TCustORVUDiffInFeeForm {
    Q_OBJECT
public:
    explicit TCustORVUActivityChangeStatusForm(QWidget* parent, const QString& name);

    TDBPictureEdit *SSNDBEdit, *CardEdit;
    TActivityDBDateEdit *BirthDateEdit, *PriorPaidThruEdit, *ClassDateEdit;
    QLabel *BirthLabel, *PriorPaidThruLabel;
    TDBComboBox* JobClassLookupCombo;
    QString FCardNoBeforeEdit, FSSNBeforeEdit;

    // The type the change gives the member.
    virtual QString GetNewMemberType() { return {}; }
    void AfterCreate() override;
    void DeletingActivity() override;
    void LoadDefaults() override;
    void RevertingActivity() override;
    bool ValidateActivity() override;

    void CardEditEnter();
    void CardEditExit();
    void SSNDBEditEnter();
    // False when another member holds the typed number (the old one is back).
    bool SSNDBEditExit();
    void JobClassLookupComboExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class OSTRIVO_ACTIVITIES_EXPORT TActivityAtoBAForm : public TCustORVUActivityChangeStatusForm {
    Q_OBJECT
public:
    explicit TActivityAtoBAForm(QWidget* parent);
    QString GetNewMemberType() override { return QStringLiteral("BA"); }
};

class OSTRIVO_ACTIVITIES_EXPORT TActivityBAtoAForm : public TCustORVUActivityChangeStatusForm {
    Q_OBJECT
public:
    explicit TActivityBAtoAForm(QWidget* parent)
        : TCustORVUActivityChangeStatusForm(parent, QStringLiteral("TActivityBAtoAForm")) {}
    QString GetNewMemberType() override { return QStringLiteral("A"); }
};

class OSTRIVO_ACTIVITIES_EXPORT TActivityABAtoNMForm : public TCustORVUActivityChangeStatusForm {
    Q_OBJECT
public:
    explicit TActivityABAtoNMForm(QWidget* parent);
    QString GetNewMemberType() override { return QStringLiteral("FP"); }
};
