#pragma once
// What one form field receives from its column: the generic rules of every form (previous
// membership, check boxes) and the rules of the union's forms (dates by digit, SSN and phone groups,
// radio groups by code). Pure: the caller reads the columns and applies the answer to the field.
#include "comms/CommsExport.h"
#include "comms/letters/pdfforms/PdfFormDocument.h"
#include "platform/data/FieldType.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

struct OSTRIVO_COMMS_EXPORT TPdfFieldInput {
    QString Column;          // the column the field's name matched
    QVariant Value;          // its value (invalid: null)
    TFieldType Type = TFieldType::ftString;  // ftUnknown: the data set has no such column
    QString FormFile;        // the source file's name, upper case ("ORVU TRAVEL CARD.PDF")
    int FieldNumber = 0;     // 1 to the field count
    int Digit = -1;          // the digit after the first "." of the qualified name; -1 none
    TPdfFieldKind Kind = TPdfFieldKind::Text;
    QStringList Options;     // a radio group's export texts
    // Another column of the row by name (invalid when the data set has none).
    std::function<QVariant(const QString&)> ColumnValue;
    QDate Today;
    QString DefaultAreaCode;  // for seven-digit phone numbers
};

struct OSTRIVO_COMMS_EXPORT TPdfFieldAction {
    enum Kind { Leave, Text, Check, Radio, Unhandled };
    Kind What = Leave;
    QString TextValue;
    bool Checked = false;
    int RadioOption = -1;  // -1 clears the selection

    static TPdfFieldAction Leaving() { return {}; }
    static TPdfFieldAction SetText(const QString& text) { return {Text, text, false, -1}; }
    static TPdfFieldAction SetRadio(int option) { return {Radio, QString(), false, option}; }
    static TPdfFieldAction SetCheck(bool on) { return {Check, QString(), on, -1}; }
};

// The generic rules, then the forms' rules; Unhandled means the column's text goes into the field.
OSTRIVO_COMMS_EXPORT std::vector<TPdfFieldAction> PdfFieldActions(const TPdfFieldInput& input);
// The name a field is matched to a column by: the first prefix and suffix (ignoring case) and "@@"
// removed, then cut at a remaining ".".
OSTRIVO_COMMS_EXPORT QString PdfColumnName(const QString& qualifiedName, const QString& prefix, const QString& suffix);
// The digit after the first "." of the qualified name; -1 when there is none.
OSTRIVO_COMMS_EXPORT int PdfFieldDigit(const QString& qualifiedName);
// Whole years between the dates, by an average year of 365.25 days.
OSTRIVO_COMMS_EXPORT int WholeYearsBetween(const QDate& from, const QDate& to);
