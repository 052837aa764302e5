#pragma once
// A fresh database of the project's schema, reached by the program's connection name, with a few
// tables and a procedure of the data model's tests.
#include "support/NoBDEFixture.h"

class DataModelFixture : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("create table QW_KINDS (ID integer not null, SHORT_NO smallint, NAME varchar(30), "
                            "CODE char(3), AMOUNT numeric(9,2), RATE double precision, NOTE blob sub_type 1, "
                            "PICTURE blob sub_type 0, SEEN date)"));
        Exec(QStringLiteral("create table QW_LEFT_OUT (ID integer)"));
        db_->ExecScript(QStringLiteral("set term ^ ;\n"
                                       "create procedure QW_PROC (A_ID integer, A_NAME varchar(10)) returns (X integer) as\n"
                                       "begin X = A_ID; suspend; end^\n"
                                       "create procedure QW_LIST returns (X integer, LABEL varchar(12)) as\n"
                                       "begin X = 1; LABEL = 'one'; suspend; end^\n"
                                       "set term ; ^\n"));
    }
};
