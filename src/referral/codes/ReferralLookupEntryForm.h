#pragma once
// TReferralLookupEntryForm ("Lookup Tables"): the lookup-tables editor over the referral code tables
// only (the edition's own group is taken out on show), each with the columns a clerk edits; the offer
// outcome "A" the program keeps for itself is never listed. A record navigator under each grid adds,
// changes and deletes rows.
#include "referral/ReferralExport.h"
#include "components/entry/LookupNavigators.h"
#include "framework/lookup/ORVULookupEntry.h"

class OSTRIVO_REFERRAL_EXPORT TReferralLookupEntryForm : public TORVULookupEntryForm {
    Q_OBJECT
public:
    explicit TReferralLookupEntryForm(QWidget* owner = nullptr);
    void SetLookupTableSQL(const QString& table) override;
    // The tree's lines: the referral group and its tables.
    static QStringList ReferralTree();

    TtvnDBNavigator* LookupNavigator() const { return navigators_.Main(); }

protected:
    void FormShow(QObject* sender) override;
    void RebindNavigators() override;
    void SetMainGridEditable(bool editable) override;

private:
    TLookupNavigators navigators_;
};
