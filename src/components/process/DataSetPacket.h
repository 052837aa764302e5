#pragma once
// The stored form of a data set (the exception and source data sets that a process keeps with its
// runs, in a blob column or a file). It is this program's own format; the platform's binary client
// data set format cannot be read here.
//
// Layout, through QDataStream (version Qt 6.0, big-endian):
//   the bytes "OSTRIVO-DATASET", quint16 format version (1),
//   quint32 field count, then per field: QString name, QString type name ("ftString", ...),
//     qint32 size, bool required,
//   quint32 row count, then per row and field: bool null, and unless null the value by type:
//     texts QString; integers qint64; Boolean bool; float double; money qint64 ten-thousandths;
//     date QDate; time QTime; date-time QDate and QTime; blobs QByteArray;
//   from version 2: QString sort order (index field names), quint32 aggregate count, then per
//     aggregate QString name, QString expression, bool visible.
// Version 1 packets are still read (no sort, no aggregates).
#include "components/ComponentsExport.h"

#include <QByteArray>
#include <QString>
#include <vector>

class TDataSet;
class TClientDataSet;

// A summary kept with the rows ("Total Amount" = "Sum(Amount)").
struct OSTRIVO_COMPONENTS_EXPORT TDataSetPacketAggregate {
    QString Name;
    QString Expression;
    bool Visible = false;
    bool operator==(const TDataSetPacketAggregate&) const = default;
};

// Every row of the data set (its fields in order), from the first; the position is kept. A client
// data set's sort order is kept with them, and the aggregates given.
OSTRIVO_COMPONENTS_EXPORT QByteArray SaveDataSetPacket(TDataSet& dataSet,
                                                       const std::vector<TDataSetPacketAggregate>& aggregates = {});
// Replaces the data set's fields, rows and sort order by the packet's; the rows carry no pending
// changes; the packet's aggregates are handed back when asked for. Raises EDatabaseError "Not a
// stored data set" for other bytes.
OSTRIVO_COMPONENTS_EXPORT void LoadDataSetPacket(const QByteArray& packet, TClientDataSet& dataSet,
                                                 std::vector<TDataSetPacketAggregate>* aggregates = nullptr);
