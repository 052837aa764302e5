#pragma once
// What an attachment needs besides the connection string.

#include <QString>

struct FbConnectParams {
    QString userName;   // empty: the embedded engine takes the operating-system user
    QString password;   // never logged; the embedded engine does not check it
    QString roleName;   // empty: no role
    // Text travels as UTF8 both ways and new databases get UTF8 as their default character set, so every
    // QString round-trips. (A NONE-charset column read over a UTF8 connection hands back raw bytes; the
    // schema never declares one.)
    QString charSet = QStringLiteral("UTF8");
    int sqlDialect = 1;        // the shared database speaks dialect 1
    bool trimFixedChar = true; // CHAR(n) values are delivered without their trailing blanks
};
