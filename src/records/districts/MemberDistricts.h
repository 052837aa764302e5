#pragma once
// The member's political district per division type: the districts set up for a division type, and
// the member's row of a type written (updated, else inserted, in one statement) or cleared, each in
// one transaction. Choosing goes through a host; without one the prompt's own list dialog asks.
#include "records/RecordsExport.h"

#include <QString>
#include <vector>

class QWidget;
class TDatabase;

struct OSTRIVO_RECORDS_EXPORT TDistrictChoice {
    QString Country, State, DivisionType, Division, Description;
};

class OSTRIVO_RECORDS_EXPORT TMemberDistricts {
public:
    explicit TMemberDistricts(TDatabase& database) : database_(database) {}

    // The districts of the division type, in code order.
    std::vector<TDistrictChoice> DistrictsOfType(const QString& divisionType);
    // The member's district of the chosen district's country, state and type becomes it.
    void SetDistrict(int memberTableID, const TDistrictChoice& district);
    // Removes the member's row of the country, state and type.
    void ClearDistrict(int memberTableID, const QString& country, const QString& state, const QString& divisionType);

private:
    TDatabase& database_;
};

// The questions of the district choice; the default shows the screen's dialogs.
class OSTRIVO_RECORDS_EXPORT IDistrictHost {
public:
    virtual ~IDistrictHost() = default;
    virtual bool Ask(const QString& question);
    // The district list ("PoliticalDivisionLookupDlg"), positioned on `division`; true with a choice.
    virtual bool ChooseDistrict(QWidget* parent, const std::vector<TDistrictChoice>& districts, QString& division);
    // The political division set-up.
    virtual void EditDivisions();
};
