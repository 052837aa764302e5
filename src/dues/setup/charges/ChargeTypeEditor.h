#pragma once
// The rules of the payment-charge editor without its window: the charge list (charge types with
// their items, in five categories), adding basic-dues, working-dues and local charges, the save
// checks, saving a charge with its rate rows in one transaction, and deleting, or deactivating what
// payments already use.
#include "dues/DuesExport.h"
#include "dues/records/DuesExceptions.h"
#include "dues/setup/charges/ChargeSetupRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TDatabase;

namespace dues {

// A refusal the person reads; nothing was written.
class OSTRIVO_DUES_EXPORT EChargeSetupError : public EDuesError {
public:
    using EDuesError::EDuesError;
};

struct OSTRIVO_DUES_EXPORT TChargeCategoryInfo {
    int SortGroup;
    QString Description;
    QString AddCaption;  // empty: the category takes no new charges
};

// The editor a failed save check points at.
enum class TChargeField { ChargeCode, Description, IoCode, LocalCode };

struct OSTRIVO_DUES_EXPORT TChargeSaveRefusal {
    TChargeField Field;
    QString Message;
};

// What one save writes besides the charge: the rate rows as read (their keys go) and as they are now.
struct OSTRIVO_DUES_EXPORT TRateChanges {
    QList<TRateRow> Original;
    QList<TRateRow> Current;
    bool Changed() const { return Original != Current; }
};

struct OSTRIVO_DUES_EXPORT TChargeDeleteOutcome {
    bool Deactivated = false;
    QString Message;
};

class OSTRIVO_DUES_EXPORT TChargeTypeEditor {
public:
    static const QString kAddBasicDuesQuestion;
    static const QString kAddWorkingDuesQuestion;
    static const QString kAddLocalQuestion;
    static const QString kDeleteQuestion;
    static const QString kUsedWarning;

    explicit TChargeTypeEditor(TDatabase& database) : database_(database) {}

    // The five categories in their order.
    static QList<TChargeCategoryInfo> Categories();
    // The receipt codes an unprotected charge may not use: "1,2,3,4,5,6,7,9,10,11,12,25".
    static QStringList ReservedReceiptCodes();
    // Items of receipt code 11 are shown only to the database administrator, and only when the
    // attachment itself is the administrator's (a name typed at the login proves nothing).
    bool SeesAllReceiptCodes(const QString& programUser) const;

    // The list, sorted by category and description; items of receipt code 11 only with `allCodes`.
    QList<TChargeRow> Charges(bool allCodes) const;
    // The rate grid's choices as (code, description): the active job classes, or the system councils,
    // each list ending with its "DEFAULT" row (which lives only here).
    QList<std::pair<QString, QString>> JobClassChoices() const;
    QList<std::pair<QString, QString>> CouncilChoices() const;
    // The rate rows of an item, by lookup value and then effective date (newest first).
    QList<TRateRow> Rates(const QString& chargeCode, int itemNumber) const;

    // A new basic-dues ("D") or working-dues ("W") item after the code's highest, its receipt code the
    // first two characters of the description; written at once (the item row only). A proposed code
    // that is reserved, or a description too long, is refused and nothing is written.
    TChargeRow AddDuesItem(TChargeCategory category, const QString& description);
    // A local charge to fill in and save (nothing written yet).
    static TChargeRow NewLocalCharge(int sortGroup);

    // The save checks in their order; none when the row may be saved.
    static std::optional<TChargeSaveRefusal> CheckSave(const TChargeRow& row);
    // Checks, then writes the charge type (local charges), the item and the rate rows in one
    // transaction; refusals raise EChargeSetupError. An empty local code takes the description; an
    // item's active flag goes to its charge type for every code but "D"; an edited charge outside the
    // dues categories gives its charge type the item's description.
    void Save(TChargeRow& row, const TRateChanges& rates = {});

    // The property manager's formula grid: an item's rate rows rewritten alone, in one transaction.
    // Refused, nothing written: an item that no longer exists, two rows with the same lookup value and
    // effective date, a bad amount or a value too long.
    void SaveRates(const QString& chargeCode, int itemNumber, const TRateChanges& rates);

    static bool MayDelete(const TChargeRow& row);
    // Deletes a local charge with its charge type, or a dues item alone; one that charges use is set
    // inactive instead. Other failures raise EChargeSetupError with the database's message.
    TChargeDeleteOutcome Delete(TChargeRow& row);

private:
    bool CodeInUse(const QString& code, std::optional<int> itemNumber) const;
    void WriteRates(const QString& code, int itemNumber, const TRateChanges& rates);
    TDatabase& database_;
};

}  // namespace dues
