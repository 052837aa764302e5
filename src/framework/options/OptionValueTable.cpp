/*
 * Builds the query over the shared option rows and tells an option container which columns to read
 * from it; the two steps are separate calls.
 */
#include "framework/options/OptionValueTable.h"

#include "db/access/NoBDEDataSets.h"
#include "framework/options/tvnOptionsNoForm.h"

std::unique_ptr<TQuery> CreateOptionValueTable(const QString& databaseName) {
    auto table = std::make_unique<TQuery>();
    table->SetName(QStringLiteral("OptionValueTable"));
    table->SetDatabaseName(databaseName);
    table->SetSQL({QStringLiteral("Select * From Option_Value"), QStringLiteral("Order By Option_Code")});
    table->SetRequestLive(true);
    return table;
}

void UseOptionValueTable(TtvnNoFormOptions& options, TQuery& table) {
    // The container gets the address of the caller's table; the caller received ownership from
    // CreateOptionValueTable.
    options.SetOptionTable(&table);
    options.SetCodeFieldName(QStringLiteral("OPTION_CODE"));
    options.SetValueFieldName(QStringLiteral("OPTION_VALUE"));
    options.SetOverRideFieldName(QStringLiteral("USER_CAN_OVERRIDE"));
}
