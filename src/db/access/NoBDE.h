#pragma once
// The database classes every part of the program uses: connections, the session, queries, tables,
// stored procedures, their errors, and the transaction scope every write runs in.
#include "db/access/NoBDEDataSets.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDEErrors.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/NoBDESession.h"
#include "db/access/TransactionScope.h"
