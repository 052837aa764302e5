#pragma once
// The two lists of the dispatch board as the database has them: the active registrations of one book
// name (one book number, or all) in book order, ties broken by the registration key; and the open job
// requests with their status's ACTIVE_STATUS, skills, conditions and the member asked for by name.
#include "referral/ReferralExport.h"
#include "referral/offer/OfferRows.h"

#include <QString>
#include <vector>

class TDatabase;

// bookNumber 0: every number of the book.
OSTRIVO_REFERRAL_EXPORT std::vector<TRegistrantRow> LoadRegistrants(TDatabase& database, const QString& bookName, int bookNumber);
// Requests with REQUEST_STATUS_CODE 'ACTIVE'.
OSTRIVO_REFERRAL_EXPORT std::vector<TRequestRow> LoadOpenRequests(TDatabase& database);
// One request by key, whatever its status; false when there is none.
OSTRIVO_REFERRAL_EXPORT bool ReadRequest(TDatabase& database, int jobRequestTableID, TRequestRow& row);
// The outcomes in code order.
OSTRIVO_REFERRAL_EXPORT std::vector<TOutcomeRow> LoadOutcomes(TDatabase& database);
