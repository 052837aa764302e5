/*
 * Holds three generator-backed numbers for editing: Read fills them, the caller changes NewNext,
 * and Check and Write act on the changed ones, with Check first in the same transaction.
 */
#include "shell/options/NextNumberSetup.h"

#include "db/writing/tvnNumberGenerator.h"

TNextNumberSetup::TNextNumberSetup(TDatabase& database) : database_(database) {
    // The array is indexed by the kind's enum value, so a new kind needs a larger array as well as
    // an entry here.
    numbers_[size_t(TNextNumberKind::Receipt)] = {QStringLiteral("Next Receipt Number"),
                                                  QStringLiteral("Enter next receipt number to be issued:"),
                                                  QStringLiteral("R_GEN1")};
    numbers_[size_t(TNextNumberKind::Transaction)] = {QStringLiteral("Next Transaction Number"),
                                                      QStringLiteral("Enter next transaction number to be issued:"),
                                                      QStringLiteral("T_GEN1")};
    numbers_[size_t(TNextNumberKind::Grievance)] = {QStringLiteral("Next Grievance Number"),
                                                    QStringLiteral("Enter next grievance number to be issued:"),
                                                    QStringLiteral("G_GEN1")};
}

void TNextNumberSetup::Read() {
    TNumberGenerator generators(database_);
    for (TNextNumber& number : numbers_) {
        try {
            number.ValueRead = generators.CurrentValue(number.Generator);
            number.Known = true;
        } catch (const EDatabaseError&) {
            // One unreadable generator does not stop the others. Its number counts as unknown, so
            // Changed() stays false and Check and Write pass over it.
            number.Known = false;
            number.ValueRead = 0;
        }
        // A generator at 41 gives next number 42.
        number.Next = number.ValueRead + 1;
        number.NewNext = number.Next;
    }
}

bool TNextNumberSetup::AnyChanged() const {
    for (const TNextNumber& number : numbers_)
        if (number.Changed())
            return true;
    return false;
}

void TNextNumberSetup::Check() {
    TNumberGenerator generators(database_);
    for (const TNextNumber& number : numbers_)
        if (number.Changed())
            generators.CheckNextNumber(number.Generator, number.ValueRead, number.NewNext);
}

void TNextNumberSetup::Write() {
    TNumberGenerator generators(database_);
    for (TNextNumber& number : numbers_) {
        if (!number.Changed())
            continue;
        generators.SetNextNumber(number.Generator, number.ValueRead, number.NewNext);
        // Choosing 100 after reading 41 leaves ValueRead 99 and Next 100, so Changed() is false
        // and a second Write does nothing.
        number.ValueRead = number.NewNext - 1;
        number.Next = number.NewNext;
    }
}
