#pragma once
// A code table with text keys (one holding a quote, one a comma) and one with numeric keys, on a fresh
// database reached by the program's alias.
#include "support/NoBDEFixture.h"

class LookupFixture : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("create table PROBE_CHARGE_CODE (CHARGE_CODE varchar(35) not null primary key, "
                            "DESCRIPTION varchar(50))"));
        Exec(QStringLiteral("insert into PROBE_CHARGE_CODE values ('D', 'Dues')"));
        Exec(QStringLiteral("insert into PROBE_CHARGE_CODE values ('F', 'Fees')"));
        Exec(QStringLiteral("insert into PROBE_CHARGE_CODE values ('A', 'Assessment')"));
        Exec(QStringLiteral("insert into PROBE_CHARGE_CODE values ('O''B', 'Quoted')"));
        Exec(QStringLiteral("insert into PROBE_CHARGE_CODE values ('X,Y', 'Comma')"));
        Exec(QStringLiteral("create table PROBE_GRADE (ID integer not null primary key, NAME varchar(20))"));
        Exec(QStringLiteral("insert into PROBE_GRADE values (1, 'One')"));
        Exec(QStringLiteral("insert into PROBE_GRADE values (2, 'Two')"));
        Exec(QStringLiteral("insert into PROBE_GRADE values (10, 'Ten')"));
    }
};
