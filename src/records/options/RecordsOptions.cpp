/*
 * Answers option lookups by name from a bound reader or, when that is empty, from the data
 * module's options; writes choose their target the same way. Reader and writer are bound
 * separately, so a value written through a bound writer comes back only if the reader looks in the
 * same place.
 */
#include "records/options/RecordsOptions.h"

#include "shell/datamodule/data.h"
#include "shell/options/ShellOptions.h"

namespace {
// Built on first call, so binding works even during static initialisation.
TRecordsOptionReader& Reader() {
    static TRecordsOptionReader reader;
    return reader;
}
TRecordsOptionWriter& Writer() {
    static TRecordsOptionWriter writer;
    return writer;
}
}  // namespace

void SetRecordsOptionReader(TRecordsOptionReader reader) { Reader() = std::move(reader); }
void SetRecordsOptionWriter(TRecordsOptionWriter writer) { Writer() = std::move(writer); }

void SetRecordsOption(const QString& name, const QString& value) {
    if (Writer())
        Writer()(name, value);
    else if (TDataForm* data = DataForm())
        data->Options().SetValue(name, value);
}

QString RecordsOption(const QString& name) {
    if (Reader())
        return Reader()(name);
    if (TDataForm* data = DataForm())
        return data->Options().Value(name);
    return QString();
}

bool RecordsOptionIsOn(const QString& name) {
    const QString value = RecordsOption(name).trimmed();
    // The empty check must come first, since at(0) needs a character. " yes" is on; "1" is off.
    return !value.isEmpty() && QStringLiteral("TtYy").contains(value.at(0));
}

int RecordsOptionInt(const QString& name) {
    bool ok = false;
    // "12" gives 12; "12a", or a number too large for int, gives 0.
    const int value = RecordsOption(name).trimmed().toInt(&ok);
    return ok ? value : 0;
}
