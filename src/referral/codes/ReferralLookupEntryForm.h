#pragma once
// TReferralLookupEntryForm ("Lookup Tables"): the lookup-tables editor over the referral code tables
// only (the edition's own group is taken out on show), each with the columns a clerk edits; the offer
// outcome "A" the program keeps for itself is never listed.
#include "referral/ReferralExport.h"
#include "framework/lookup/ORVULookupEntry.h"

class OSTRIVO_REFERRAL_EXPORT TReferralLookupEntryForm : public TORVULookupEntryForm {
    Q_OBJECT
public:
    explicit TReferralLookupEntryForm(QWidget* owner = nullptr);
    void SetLookupTableSQL(const QString& table) override;
    // The tree's lines: the referral group and its tables.
    static QStringList ReferralTree();

protected:
    void FormShow(QObject* sender) override;
};
