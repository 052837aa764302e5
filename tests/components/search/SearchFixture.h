/*
 * Derived tests get a PROBE_PERSON table filled through Exec and compare the ids a data set shows
 * with the ids they expect. SetUp fixes the short date format before the test body runs and
 * TearDown puts the earlier one back, because FormatSettings is shared beyond the fixture. Ids
 * reads a data set in its own order, and Sorted serves the checks in which that order does not
 * count.
 */
#pragma once
// A fresh database with a small table of people whose names, cities, dates, phones and e-mail
// addresses exercise every kind of criteria line, and helpers that read the ids a data set shows.
#include "support/NoBDEFixture.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QList>

class SearchFixture : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");
        Exec(QStringLiteral(
            "create table PROBE_PERSON (ID integer not null primary key, "
            "LAST_NAME varchar(50) character set UTF8, FIRST_NAME varchar(30) character set UTF8, "
            "CITY varchar(30) character set UTF8, BIRTHDATE date, HOME_PHONE varchar(20), "
            "HOME_MOBILE_PHONE varchar(20), HOME_E_MAIL_UPPER varchar(60), WORK_E_MAIL_UPPER varchar(60))"));
        Exec(QStringLiteral("create index PROBE_PERSON_LAST_NAME on PROBE_PERSON (LAST_NAME)"));
        // The surnames vary in letter case, accents, an apostrophe and a double quote. CITY is
        // null in row 3 but an empty string in row 4. O''Neil is the SQL spelling of O'Neil, and
        // fromUtf8 below keeps the accents of row 3.
        const char* rows[] = {
            "1, 'Smith', 'John', 'Oslo', '1970-01-31', '555-1234', null, 'JOHN@HOME.COM', null",
            "2, 'SMITHERS', 'Anna', 'Bergen', '1980-05-05', null, '555-9999', null, 'ANNA@WORK.COM'",
            "3, 'Smíšek', 'Petr', null, '1965-03-03', null, null, null, null",
            "4, 'O''Neil', 'Sean', '', '1990-12-01', null, null, null, null",
            "5, 'Smi\"th', 'Quote', 'Oslo', null, null, null, null, null",
            "6, 'smith', 'lower', 'Molde', null, null, null, null, null",
            "7, 'Smith', 'Adam', 'Bergen', null, '1234-000', null, null, null",
        };
        for (const char* row : rows)
            Exec(QStringLiteral("insert into PROBE_PERSON values (%1)").arg(QString::fromUtf8(row)));
    }
    void TearDown() override {
        FormatSettings().ShortDateFormat = previousDateFormat_;
        NoBDEFixture::TearDown();
    }

    static QList<int> Ids(TDataSet& ds) {
        QList<int> ids;
        if (!ds.Active())
            return ids;
        // The walk moves the data set's own cursor and leaves it at the end.
        for (ds.First(); !ds.Eof(); ds.Next())
            ids << ds.FieldByName(QStringLiteral("ID"))->AsInteger();
        return ids;
    }
    static QList<int> Sorted(QList<int> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    static inline const QString kPersonSQL = QStringLiteral(
        "select ID, LAST_NAME, FIRST_NAME, CITY, BIRTHDATE, HOME_PHONE, HOME_MOBILE_PHONE, HOME_E_MAIL_UPPER, "
        "WORK_E_MAIL_UPPER from PROBE_PERSON order by ID");

    // Initialised while the fixture is constructed, before SetUp changes the format, so it holds
    // the value that TearDown restores.
    QString previousDateFormat_ = FormatSettings().ShortDateFormat;
    TDialogTestScope dialogs_;
};
