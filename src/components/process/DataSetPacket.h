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
//     date QDate; time QTime; date-time QDate and QTime; blobs QByteArray.
#include "components/ComponentsExport.h"

#include <QByteArray>

class TDataSet;
class TClientDataSet;

// Every row of the data set (its fields in order), from the first; the position is kept.
OSTRIVO_COMPONENTS_EXPORT QByteArray SaveDataSetPacket(TDataSet& dataSet);
// Replaces the data set's fields and rows by the packet's; the rows carry no pending changes. Raises
// EDatabaseError "Not a stored data set" for other bytes.
OSTRIVO_COMPONENTS_EXPORT void LoadDataSetPacket(const QByteArray& packet, TClientDataSet& dataSet);
