#pragma once
// The body of a letter sent as e-mail text: the letter's plain text (hidden text included) with each
// merge field as the tag "<#NAME>", filled from one row of the merge query.
#include "comms/CommsExport.h"

#include <QByteArray>
#include <QString>

class TDataSet;

// The text a reader of the RTF document sees, hidden text included; paragraphs end in CR LF.
OSTRIVO_COMMS_EXPORT QString RTFPlainText(const QByteArray& rtf);
// The letter's plain text with every merge-field marker as "<#NAME>".
OSTRIVO_COMMS_EXPORT QString LetterBodyTemplate(const QByteArray& rtf);
// Each "<#NAME>" of a column of the row replaced by that column's full text; other tags stay.
OSTRIVO_COMMS_EXPORT QString FillBodyTags(const QString& body, const TDataSet& row);
