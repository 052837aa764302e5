#pragma once
// The values of one delimited record, and the form a value takes when it is written.
//
// A value that begins with the qualifier runs to the qualifier that is followed (after blanks, except
// in a tab-delimited file) by the delimiter or the end of the record. Inside it a doubled qualifier
// stands for one qualifier (the form the filer writes), and a lone qualifier that closes nothing
// stays as it is (files written by other programs). A value without an opening qualifier runs to the
// next delimiter. Trailing blanks are dropped from every value; leading blanks stay.
#include <QString>
#include <QStringView>

// Reads the value that starts at `pos` of `line` into `value` and returns the position after its
// delimiter (or the line's length). `qualifier` QChar(0) for none.
qsizetype NextDelimitedValue(QStringView line, qsizetype pos, QChar delimiter, QChar qualifier, QString& value);

// The value as the delimited format writes it: each CR LF, CR and LF become two blanks; without a
// qualifier a tab in a tab-delimited file becomes two blanks; with one, the qualifier is doubled.
// `holdsDelimiter` tells whether a value without qualifier still holds the delimiter (it cannot be
// written so that it reads back).
QString CleanDelimitedValue(const QString& value, QChar delimiter, QChar qualifier, bool& holdsDelimiter);
// The value as the fixed formats write it: each CR LF, CR and LF become two blanks.
QString CleanFixedValue(const QString& value);
