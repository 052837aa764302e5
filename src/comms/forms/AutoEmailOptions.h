#pragma once
// The mail settings of the automatic e-mail process and the times of day it runs: administrator
// options whose codes begin with AutoEmail, one row each in OPTION_VALUE, valid for every workstation.
// A row is kept only for a value that differs from its factory default (or that was stored before).
// The password is kept in the installation's enciphered form, as the option store keeps its secrets.
#include "comms/CommsExport.h"

#include <QString>
#include <stdexcept>

class TDatabase;

struct OSTRIVO_COMMS_EXPORT TAutoEmailSettings {
    int mailMethod = 4;
    QString userName;
    QString password;
    QString mailHost;
    QString heloName;
    QString from;
    int port = 25;
    bool useEncryption = false;
    // The trigger times as typed ("3:00 AM", 13:00, comma-separated).
    QString times;

    bool operator==(const TAutoEmailSettings&) const = default;
};

class OSTRIVO_COMMS_EXPORT EAutoEmailOptionsError : public std::runtime_error {
public:
    explicit EAutoEmailOptionsError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class OSTRIVO_COMMS_EXPORT TAutoEmailOptionStore {
public:
    explicit TAutoEmailOptionStore(TDatabase& database) : database_(database) {}

    // The stored values; a missing row gives the factory default. A stored password that cannot be
    // deciphered reads as empty and is named in PasswordProblem().
    TAutoEmailSettings Load();
    // Writes the nine options in one transaction: an existing row takes the value (a text's empty
    // value and a number's 0 store the default), a missing row is inserted (USER_CAN_OVERRIDE "F")
    // only for a value that differs from the default. Any failure (a refused insert, a value too long
    // for its column) raises and leaves every row as it was.
    void Save(const TAutoEmailSettings& settings);

    const QString& PasswordProblem() const { return passwordProblem_; }

private:
    TDatabase& database_;
    QString passwordProblem_;
};
