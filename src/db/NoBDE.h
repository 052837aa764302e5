#pragma once
// The database classes every part of the program uses: connections, the session, queries, tables,
// stored procedures and their errors.
#include "db/NoBDEDataSets.h"
#include "db/NoBDEDatabase.h"
#include "db/NoBDEErrors.h"
#include "db/NoBDELiteQuery.h"
#include "db/NoBDESession.h"
