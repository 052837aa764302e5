#pragma once
// The filling of one form from one row: every field, from the last to the first, matched to a column
// by its name (prefix, suffix and "@@" removed, cut at a "."), then given the column's value through
// the form rules; the form saved under its new name and, when asked, opened.
#include "comms/CommsExport.h"

#include <QDate>
#include <QString>
#include <functional>

class TDataSet;

class OSTRIVO_COMMS_EXPORT TPdfFormFill {
public:
    QDate Today = QDate::currentDate();
    QString DefaultAreaCode;
    // Opens the finished form with its program; the shell's open action when not set.
    std::function<bool(const QString&)> OpenDocument;

    // Raises EPdfFormError "Error: Could not find PDF file at: …" for a form that does not load, and
    // "Error writing file. If your PDF viewer is open please close it and try again." when the output
    // cannot be written.
    void FillInFormData(TDataSet& source, const QString& fieldPrefix, const QString& fieldSuffix,
                        const QString& sourceFile, const QString& outputFile, bool showFinishedForm, bool comb);
};
