/*
 * Makes the minimum date double as "no date": it is the starting value, shows as a blank, reads
 * back as empty text, and replaces text that is no date.
 */
#include "querywriter/dialogs/MpqParamDateEdit.h"

#include "platform/data/FormatSettings.h"

TMpqParamDateEdit::TMpqParamDateEdit(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setMinimumDate(NoDate());
    // A single blank, because Qt takes an empty special text as none and would show the minimum
    // date itself.
    setSpecialValueText(QStringLiteral(" "));
    setDisplayFormat(FormatSettings().ShortDateFormat);
    setDate(NoDate());
}

QString TMpqParamDateEdit::DateText() const { return date() == NoDate() ? QString() : DateToText(date()); }

void TMpqParamDateEdit::SetDateText(const QString& text) { setDate(TextToDate(text.trimmed()).value_or(NoDate())); }
