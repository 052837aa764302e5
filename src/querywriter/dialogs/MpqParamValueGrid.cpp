/*
 * Turns the lines of a value grid into one comma-separated text and back. JoinGridValues skips
 * blank lines and quotes everything but numbers; SetGridChanges merely stores such a text, and
 * RestoreGridValues has to be called afterwards to put it into the cells. SplitQuoted undoes the
 * quoting, so a value with a comma or an apostrophe survives the round trip.
 */
#include "querywriter/dialogs/MpqParamValueGrid.h"

#include <QHeaderView>

namespace {

QString Quoted(QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\''; }

// A list quoted with ', where blanks also part unquoted items.
QStringList SplitQuoted(const QString& text) {
    // The text 'O''Neil','Smith' gives the two items O'Neil and Smith. `any` records that an item
    // has begun, so a quoted empty text still counts as an item, while the blank after a comma
    // adds none.
    QStringList items;
    QString current;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes a doubled quote is one character of the value; the index moves on so
            // that its second half does not end the item.
            if (c == u'\'' && i + 1 < text.size() && text.at(i + 1) == u'\'') {
                current += c;
                ++i;
            } else if (c == u'\'') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == u'\'') {
            quoted = any = true;
        } else if (c == u',' || c == u' ') {
            if (any || !current.isEmpty())
                items << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    // The last item has no separator after it and is added here.
    if (any || !current.isEmpty())
        items << current;
    return items;
}

}  // namespace

TMpqParamValueGrid::TMpqParamValueGrid(const QString& kind, QWidget* parent) : QTableWidget(21, 1, parent), kind_(kind) {
    setHorizontalHeaderLabels({QStringLiteral("Enter Values:")});
    horizontalHeader()->setStretchLastSection(true);
    setFixedHeight(150);
    setToolTip(QStringLiteral("Enter each value on a separate line. Ctrl-Ins: Insert; Ctrl-Del: Delete"));
}

QString TMpqParamValueGrid::JoinGridValues() const {
    QStringList values;
    for (int r = 0; r < rowCount(); ++r) {
        // A cell nobody has filled has no item object, so the pointer may be null.
        const QTableWidgetItem* cell = item(r, 0);
        const QString value = cell ? cell->text().trimmed() : QString();
        if (!value.isEmpty())
            values << (kind_ == u"I" || kind_ == u"N" ? value : Quoted(value));
    }
    return values.join(u',');
}

void TMpqParamValueGrid::SetGridChanges(const QString& text) { gridChanges_ = text; }

void TMpqParamValueGrid::RestoreGridValues() {
    if (kind_ == u"D" || gridChanges_.isEmpty())
        return;
    const QStringList items = gridChanges_.contains(u'\'') ? SplitQuoted(gridChanges_) : gridChanges_.split(u',');
    // The grid only grows: 30 remembered values need 30 lines, while 3 leave the 21 as they are.
    if (rowCount() < items.size())
        setRowCount(int(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i)
        setItem(int(i), 0, new QTableWidgetItem(items.at(i)));
}
