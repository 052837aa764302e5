/*
 * Sets up the tables and the calculator for a pricing test and reads back what the calculation
 * wrote. SetUp creates the sets, adds one member and loads the calculation definitions; a test
 * then describes its charge type, type items and paid-through row, opens a charge with NewCharge
 * and prices it with Compute. Compute hands the calculator the same set objects that the helpers
 * fill, so results are read from those sets afterwards. Helpers that loop or locate move the
 * cursor of the set they read.
 */
#pragma once
// In-memory data sets shaped like the dues tables, as the data module hands them to the charge
// calculator, with a calculator whose today is fixed (15 March 2024) and a few components:
// DuesRangeCalc (25.00 a month from 2024, 20.00 in 2023, by date) and LocalCalc (5.00).
#include "dues/calc/CalcDefinitions.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace dues::test {

// The text must be a valid amount, because the result of Parse is dereferenced without a check.
inline TMoney M(const char* text) { return *TMoney::Parse(QString::fromLatin1(text)); }

inline std::unique_ptr<TClientDataSet> MakeSet(const QString& name,
                                               std::initializer_list<std::pair<const char*, TFieldType>> fields) {
    auto ds = std::make_unique<TClientDataSet>();
    ds->SetName(name);
    // Text fields get size 64 and the other types 0. The definitions have to be complete before
    // CreateDataSet builds the set from them.
    for (const auto& [fieldName, type] : fields)
        ds->FieldDefs().Add(QString::fromLatin1(fieldName), type, IsTextType(type) ? 64 : 0);
    ds->CreateDataSet();
    return ds;
}

// The two date ranges meet without a gap: 12/31/2023 falls in the 20.00 entry and 1/1/2024 in the
// 25.00 entry. A date before 1/1/2023 or after 12/31/2099 matches neither.
inline const char* kFixtureCalcs = R"({ "Format": "OstrivoCalcDefinitions", "Version": 1, "Components": [
  { "Class": "TtvnRangeCalc", "Name": "DuesRangeCalc", "LookupType": "ftDate",
    "List": [ { "RangeFrom": "1/1/2023", "RangeTo": "12/31/2023", "Constant": "20.00" },
              { "RangeFrom": "1/1/2024", "RangeTo": "12/31/2099", "Constant": "25.00" } ] },
  { "Class": "TtvnConstantCalc", "Name": "LocalCalc", "ConstantValue": "5.00" } ] })";

class PricingFixture : public ::testing::Test {
protected:
    static constexpr int kMember = 7;
    static constexpr int kCharge = 1001;

    void SetUp() override {
        using enum TFieldType;
        charges = MakeSet("Charges", {{"CHARGE_TABLE_ID", ftInteger}, {"MEMBER_TABLE_ID", ftInteger},
                                      {"CHARGE_CODE", ftString}, {"CHARGE_DATE", ftDate},
                                      {"CHARGE_QUANTITY", ftSmallint}, {"CHARGE_UNIT_COST", ftCurrency},
                                      {"CHARGE_AMOUNT", ftCurrency}, {"PAID_THRU_DATE", ftDate},
                                      {"CHARGE_SUBCODE", ftString}, {"MASTER_CHARGE_TABLE_ID", ftInteger},
                                      {"MASTER_CHARGE_AMOUNT", ftCurrency}, {"CHARGE_COUNT", ftSmallint},
                                      {"CONTROL_FLAG", ftInteger}});
        items = MakeSet("ChargeItems", {{"CHARGE_TABLE_ID", ftInteger}, {"ITEM_NUMBER", ftSmallint},
                                        {"ITEM_QUANTITY", ftSmallint}, {"ITEM_AMOUNT", ftCurrency},
                                        {"MEMBER_TABLE_ID", ftInteger}, {"CHARGE_CODE", ftString}});
        types = MakeSet("ChargeTypes", {{"CHARGE_CODE", ftString}, {"DATE_VARIABLE_TYPE", ftFixedChar},
                                        {"PAID_THRU_FLAGS", ftInteger}, {"SPLIT_CHARGE_FLAGS", ftInteger},
                                        {"USER_INPUTS_COST", ftString}, {"RESTRICTION_PERIOD", ftString},
                                        {"FIELD_CODE", ftString}, {"CHARGE_HISTORY_FIELD_CODE", ftString}});
        typeItems = MakeSet("ChargeTypeItems", {{"CHARGE_CODE", ftString}, {"ITEM_NUMBER", ftSmallint},
                                                {"ACTIVE_CHARGE", ftString}, {"CALC_NAME", ftString},
                                                {"DATE_VARIABLE_TYPE", ftString}, {"DATE_VARIABLE_CALC_NAME", ftString},
                                                {"USE_EFFECTIVE_DATE", ftString}, {"USE_LOOKUP_VALUE", ftString}});
        paidThru = MakeSet("PaidThru", {{"MEMBER_TABLE_ID", ftInteger}, {"CHARGE_CODE", ftString},
                                        {"CHARGE_THRU_DATE", ftDate}, {"PAID_THRU_DATE", ftDate},
                                        {"PAID_THRU_COUNT", ftSmallint}, {"CHARGE_THRU_COUNT", ftSmallint}});
        member = MakeSet("Member", {{"MEMBER_TABLE_ID", ftInteger}, {"MEMBER_TYPE_CODE", ftString},
                                    {"JOB_CLASS_CODE", ftString}});
        // AppendRecord fills fields by position, so the values here and in the Add helpers must
        // follow the column order given to MakeSet.
        member->AppendRecord({kMember, "A", "JRN"});
        calc.Today = [] { return QDate(2024, 3, 15); };
        calc.DebugLog = [this](const QString& line) { log << line; };
        calc.LoadCalcDefinitions(kFixtureCalcs);
    }

    // The parameters are not in column order: userCost is the last argument but is stored before
    // restriction. SPLIT_CHARGE_FLAGS is written as 0 and the two field-code columns as null.
    void AddType(const QString& code, const QString& kind, int paidThruFlags = 0, const QString& restriction = {},
                 const QString& userCost = "F") {
        types->AppendRecord({code, kind, paidThruFlags, 0, userCost, restriction, QVariant(), QVariant()});
    }
    // The active flag comes last here but third in the row. The closing "F" values switch off the
    // effective date and the lookup value for the item.
    void AddTypeItem(const QString& code, int number, const QString& calcName, const QString& kind,
                     const QString& dateCalc = {}, const QString& active = "T") {
        typeItems->AppendRecord({code, number, active, calcName, kind, dateCalc, "F", "F"});
    }
    // Without a paid-through date the charge-through date is stored in both columns, so passing
    // just 2/29/2024 writes it twice. If neither date is valid both columns are null. The one
    // count goes into both count columns.
    void SetPaidThru(const QString& code, const QDate& chargeThru, const QDate& paidThru_ = {}, int count = 0) {
        paidThru->AppendRecord({kMember, code, chargeThru.isValid() ? QVariant(chargeThru) : QVariant(),
                                (paidThru_.isValid() ? paidThru_ : chargeThru).isValid()
                                    ? QVariant(paidThru_.isValid() ? paidThru_ : chargeThru) : QVariant(),
                                count, count});
    }
    // Inserts the charge row being priced and leaves it in insert state.
    void NewCharge(const QString& code, int controlFlag = 0, int key = kCharge) {
        // The row is not posted, so Compute can write straight into it. Its date equals the
        // calculator's fixed today; quantity, unit cost and amount are left unset.
        charges->Append();
        F(*charges, "CHARGE_TABLE_ID")->SetAsInteger(key);
        F(*charges, "MEMBER_TABLE_ID")->SetAsInteger(kMember);
        F(*charges, "CHARGE_CODE")->SetAsString(code);
        F(*charges, "CHARGE_DATE")->SetAsDate(QDate(2024, 3, 15));
        F(*charges, "CONTROL_FLAG")->SetAsInteger(controlFlag);
    }
    int Compute(const QString& code, int qty, const QString& oldCode = {}, int oldQty = 0, const QDate& override = {}) {
        // A row that was posted in between is reopened, since the calculation needs a charge row
        // it can write to. The defaults for the old code and quantity describe a charge that had
        // none before.
        if (!charges->IsEditing())
            charges->Edit();
        return calc.ComputeCharge(kMember, oldCode, code, oldQty, qty, false, charges.get(), items.get(), types.get(),
                                  typeItems.get(), paidThru.get(), member.get(), nullptr, history.get(),
                                  historyValues.get(), historyStructure.get(), nullptr, nullptr, nullptr, override);
    }
    static TField* F(TDataSet& ds, const char* name) { return ds.FieldByName(QString::fromLatin1(name)); }
    TMoney ChargeAmount() { return F(*charges, "CHARGE_AMOUNT")->AsCurrency(); }
    QDate ChargePaidThru() { return F(*charges, "PAID_THRU_DATE")->AsDateTime().date(); }
    // The items of the charge: item number -> (quantity, amount).
    std::map<int, std::pair<int, TMoney>> Items(int key = kCharge) {
        // The loop leaves the item cursor at the end of the set. Should two rows of the charge
        // share an item number, the later one replaces the earlier in the map.
        std::map<int, std::pair<int, TMoney>> out;
        for (items->First(); !items->Eof(); items->Next())
            if (F(*items, "CHARGE_TABLE_ID")->AsInteger() == key)
                out[F(*items, "ITEM_NUMBER")->AsInteger()] = {F(*items, "ITEM_QUANTITY")->AsInteger(),
                                                              F(*items, "ITEM_AMOUNT")->AsCurrency()};
        return out;
    }
    QDate ChargeThru(const QString& code) {
        // The search is by charge code alone, which is enough because SetPaidThru writes rows for
        // one member. Without a row the result is an invalid date.
        if (!paidThru->Locate("CHARGE_CODE", code))
            return {};
        return F(*paidThru, "CHARGE_THRU_DATE")->AsDateTime().date();
    }
    int ChargeThruCount(const QString& code) {
        // A result of -1 means there is no row, which keeps it apart from a row whose count is 0.
        return paidThru->Locate("CHARGE_CODE", code) ? F(*paidThru, "CHARGE_THRU_COUNT")->AsInteger() : -1;
    }
    // A method component answering `value` and recording the date or count it was asked for.
    TtvnMethodCalc* Probe(const QString& name, const char* value, bool byCount = false) {
        auto* probe = calc.Components().Add<TtvnMethodCalc>(name);
        // The amount is parsed once here, so a malformed value shows up when the probe is made and
        // not when it is asked.
        const TMoney amount = M(value);
        probe->OnGetValue = [this, amount, byCount](TtvnMethodCalc&, TMoney& v) {
            // Each call adds one entry, so the list shows how often and in which order the probe
            // was asked. A date is recorded as, for example, "3/15/2024".
            asked << (byCount ? QString::number(calc.EffectiveCount) : calc.EffectiveDate.toString("M/d/yyyy"));
            v = amount;
        };
        return probe;
    }

    TChargeCalcForm calc;
    std::unique_ptr<TClientDataSet> charges, items, types, typeItems, paidThru, member;
    // SetUp does not create these three, so Compute passes null for them unless a test fills them
    // first.
    std::unique_ptr<TClientDataSet> history, historyValues, historyStructure;
    QStringList log;
    QStringList asked;
};

}  // namespace dues::test
