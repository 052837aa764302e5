/*
 * Turns a data set into one self-describing byte array and rebuilds a client data set from it.
 * Saving writes a header, the field definitions, the rows, then the sort order and aggregates;
 * loading reads the same sequence back. Nothing in the stream marks where a part begins, so both
 * directions must agree on order and on the width of each value. The field types read from the
 * header decide how every row value is decoded.
 */
#include "components/process/DataSetPacket.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Money.h"

#include <QDataStream>
#include <QIODevice>

namespace {

const QByteArray kMagic = QByteArrayLiteral("OSTRIVO-DATASET");
constexpr quint16 kVersion = 2;

// Types are stored by name, so packets do not depend on the enum's numeric values. A type placed
// after ftGraphic would not be found here, and loading it would raise.
std::optional<TFieldType> TypeNamed(const QString& name) {
    for (int t = int(TFieldType::ftUnknown); t <= int(TFieldType::ftGraphic); ++t)
        if (FieldTypeName(TFieldType(t)) == name)
            return TFieldType(t);
    return std::nullopt;
}

// The branches must pair with those of ReadValue: no type tag goes out with a value, so a mismatch
// would shift everything read after it.
void WriteValue(QDataStream& out, const TField& field) {
    const QVariant v = field.Value();
    out << !v.isValid();
    if (!v.isValid())
        return;
    const TFieldType t = field.DataType();
    if (IsTextType(t))
        out << field.AsString();
    else if (IsIntegerType(t))
        out << qint64(field.AsLargeInt());
    else if (t == TFieldType::ftBoolean)
        out << field.AsBoolean();
    else if (t == TFieldType::ftFloat)
        out << field.AsFloat();
    else if (IsBcdType(t))
        out << qint64(field.AsCurrency().Ticks());
    else if (t == TFieldType::ftDate)
        out << field.AsDate();
    else if (t == TFieldType::ftTime)
        out << field.AsTime();
    else if (t == TFieldType::ftDateTime || t == TFieldType::ftTimeStamp)
        out << field.AsDateTime().date() << field.AsDateTime().time();
    else
        out << field.AsBytes();
}

// Does not check the stream itself; LoadDataSetPacket tests the status after each whole row.
QVariant ReadValue(QDataStream& in, TFieldType t) {
    bool isNull = true;
    in >> isNull;
    if (isNull)
        return QVariant();
    if (IsTextType(t)) {
        QString s;
        in >> s;
        return s;
    }
    if (IsIntegerType(t)) {
        qint64 n = 0;
        in >> n;
        // Every integer type occupies 64 bits in the packet; only ftLargeint stays that wide in
        // memory.
        return t == TFieldType::ftLargeint ? QVariant(n) : QVariant(int(n));
    }
    if (t == TFieldType::ftBoolean) {
        bool b = false;
        in >> b;
        return b;
    }
    if (t == TFieldType::ftFloat) {
        double d = 0;
        in >> d;
        return d;
    }
    if (IsBcdType(t)) {
        // Money travels as whole ten-thousandths, so 12.34 is stored as 123400 and no binary
        // fraction is involved.
        qint64 ticks = 0;
        in >> ticks;
        return QVariant::fromValue(TMoney::FromTicks(ticks));
    }
    if (t == TFieldType::ftDate) {
        QDate d;
        in >> d;
        return d;
    }
    if (t == TFieldType::ftTime) {
        QTime time;
        in >> time;
        return time;
    }
    if (t == TFieldType::ftDateTime || t == TFieldType::ftTimeStamp) {
        QDate d;
        QTime time;
        in >> d >> time;
        // Only the date and clock time were stored, so the same reading comes back, marked as UTC.
        return QDateTime(d, time, Qt::UTC);
    }
    QByteArray bytes;
    in >> bytes;
    return bytes;
}

[[noreturn]] void NotAPacket() { DatabaseError(QStringLiteral("Not a stored data set")); }

}  // namespace

QByteArray SaveDataSetPacket(TDataSet& ds, const std::vector<TDataSetPacketAggregate>& aggregates) {
    QByteArray packet;
    QDataStream out(&packet, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out.writeRawData(kMagic.constData(), int(kMagic.size()));
    out << kVersion << quint32(ds.FieldCount());
    for (TField* field : ds.Fields())
        out << field->FieldName() << FieldTypeName(field->DataType()) << qint32(field->Size()) << field->Required();
    // Taken before the walk below moves the cursor, so that the caller's row can be found again.
    const TBookmark place = ds.GetBookmark();
    ds.DisableControls();
    // The row count precedes the rows but is known only after the walk, so the rows collect in
    // their own buffer first.
    QByteArray rows;
    QDataStream rowOut(&rows, QIODevice::WriteOnly);
    rowOut.setVersion(QDataStream::Qt_6_0);
    quint32 count = 0;
    for (ds.First(); !ds.Eof(); ds.Next(), ++count)
        for (TField* field : ds.Fields())
            WriteValue(rowOut, *field);
    if (!place.IsNull() && ds.BookmarkValid(place))
        ds.GotoBookmark(place);
    ds.EnableControls();
    out << count;
    // Raw, because streaming the QByteArray would put a length before the rows that the loader
    // does not expect.
    out.writeRawData(rows.constData(), int(rows.size()));
    auto* client = dynamic_cast<TClientDataSet*>(&ds);
    out << (client ? client->IndexFieldNames() : QString()) << quint32(aggregates.size());
    for (const TDataSetPacketAggregate& a : aggregates)
        out << a.Name << a.Expression << a.Visible;
    return packet;
}

// The magic and version are checked before the data set is touched; a packet rejected later has
// already closed it and cleared its field definitions.
void LoadDataSetPacket(const QByteArray& packet, TClientDataSet& ds, std::vector<TDataSetPacketAggregate>* aggregates) {
    if (!packet.startsWith(kMagic))
        NotAPacket();
    // Skips the 15 magic bytes, which were written without a length prefix.
    QDataStream in(packet.mid(kMagic.size()));
    in.setVersion(QDataStream::Qt_6_0);
    quint16 version = 0;
    quint32 fieldCount = 0;
    in >> version >> fieldCount;
    if (version < 1 || version > kVersion || in.status() != QDataStream::Ok)
        NotAPacket();
    ds.Close();
    ds.FieldDefs().Clear();
    std::vector<TFieldType> types;
    for (quint32 i = 0; i < fieldCount; ++i) {
        QString name, typeName;
        qint32 size = 0;
        bool required = false;
        in >> name >> typeName >> size >> required;
        const std::optional<TFieldType> type = TypeNamed(typeName);
        if (!type || in.status() != QDataStream::Ok)
            NotAPacket();
        ds.FieldDefs().Add(name, *type, size, required);
        types.push_back(*type);
    }
    quint32 rowCount = 0;
    in >> rowCount;
    // With logging off, the appended rows do not count as pending changes; the caller's setting is
    // put back on both exits.
    const bool logged = ds.LogChanges();
    ds.SetLogChanges(false);
    ds.CreateDataSet();
    ds.DisableControls();
    try {
        for (quint32 r = 0; r < rowCount; ++r) {
            QVariantList values;
            for (TFieldType t : types)
                values << ReadValue(in, t);
            // Checked before appending, so a row cut short is never added, and a row count too
            // large for the data ends here.
            if (in.status() != QDataStream::Ok)
                NotAPacket();
            ds.AppendRecord(values);
        }
    } catch (...) {
        ds.EnableControls();
        ds.SetLogChanges(logged);
        throw;
    }
    ds.EnableControls();
    ds.SetLogChanges(logged);
    // Both stay empty for a version 1 packet, which therefore clears the sort order and the
    // caller's aggregates.
    QString sort;
    std::vector<TDataSetPacketAggregate> kept;
    if (version >= 2) {
        quint32 aggregateCount = 0;
        in >> sort >> aggregateCount;
        for (quint32 i = 0; i < aggregateCount && in.status() == QDataStream::Ok; ++i) {
            TDataSetPacketAggregate a;
            in >> a.Name >> a.Expression >> a.Visible;
            kept.push_back(a);
        }
        // An aggregate cut short may already be in the list, but this raises before the list
        // reaches the caller.
        if (in.status() != QDataStream::Ok)
            NotAPacket();
    }
    ds.SetIndexFieldNames(sort);
    if (aggregates)
        *aggregates = std::move(kept);
    ds.First();
}
