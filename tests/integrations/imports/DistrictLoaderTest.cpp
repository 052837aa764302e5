// Loading district ranges into DISTRICT_LOOKUP from comma-separated files and from a dBase table
// written here byte by byte (C, N, D and L fields, a deleted row, a 1252 character).
#include "integrations/imports/districts/DistrictLoader.h"
#include "platform/data/DatabaseError.h"
#include "support/NoBDEFixture.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Captions and Positions grow together, so the same index in both belongs to one report.
struct RecordingProgress : IDistrictLoadHost {
    QStringList Captions;
    std::vector<int> Positions;
    void Progress(const QString& caption, int position) override {
        Captions << caption;
        Positions.push_back(position);
    }
};

struct TDbfField {
    const char* name;
    char type;
    int width;
};

// A dBase III table: the header, the field descriptors, then records with their deletion mark.
QByteArray DbaseTable(const std::vector<TDbfField>& fields, const std::vector<std::pair<bool, QByteArray>>& records) {
    // Starts at 1 for the deletion mark in front of each record. The county table's widths add up
    // to 34, so its records are 35 bytes long.
    int recordLength = 1;
    for (const auto& f : fields)
        recordLength += f.width;
    // 32 bytes of header, 32 for each field and one closing byte: eight fields give 32 + 256 + 1 =
    // 289.
    const int headerLength = 32 + 32 * int(fields.size()) + 1;
    QByteArray out(headerLength, '\0');
    out[0] = 0x03;
    out[1] = char(126);
    out[2] = 1;
    out[3] = 1;
    // Writes a number with its lowest byte first, as the format requires. The header length 289 is
    // 0x0121 and is stored as 21 01.
    const auto put = [&out](int at, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    put(4, quint32(records.size()), 4);
    put(8, quint32(headerLength), 2);
    put(10, quint32(recordLength), 2);
    out[29] = 0x03;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int at = 32 + 32 * int(i);
        const QByteArray name(fields[i].name);
        // The buffer was filled with zeros, so a shorter name is already padded. The type goes in
        // at offset 11, so a name has to fit in the bytes before it.
        std::copy(name.begin(), name.end(), out.begin() + at);
        out[at + 11] = fields[i].type;
        out[at + 16] = char(fields[i].width);
    }
    // The last header byte, the extra one counted in headerLength, ends the list of field
    // descriptors.
    out[headerLength - 1] = 0x0D;
    for (const auto& [deleted, data] : records) {
        // A record literal of the wrong length would shift every record after it, so a miscounted
        // width is reported here and not as a puzzling load result.
        EXPECT_EQ(data.size(), recordLength - 1);
        out += deleted ? '*' : ' ';
        out += data;
    }
    out += char(0x1A);
    return out;
}

class DistrictLoader : public NoBDEFixture {
protected:
    // Writes into the test database's folder, where the exception file is also expected. The file
    // is closed when it goes out of scope, so its bytes are on disk before the path reaches Load.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = db_->Folder() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    TDistrictLoadResult Load(const QString& path, TDistrictUpdateType type, bool clear) {
        return LoadDistrictFile(*database_, path, type, clear, progress_);
    }
    // Ordered by office, ZIP and low plus-4, so the string does not depend on the order in which
    // rows were written. Fields are joined by spaces and rows by semicolons.
    QString Rows() {
        QStringList out;
        for (const auto& row : db_->Rows("select OFFICE, ZIP, PLUS4_LOW, PLUS4_HIGH, DISTRICT from DISTRICT_LOOKUP "
                                         "order by OFFICE, ZIP, PLUS4_LOW"))
            out << QStringList{row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString(), row[4].toString()}
                           .join(u' ');
        return out.join(u';');
    }
    RecordingProgress progress_;
};

TEST_F(DistrictLoader, ClearingReplacesTheOfficesRowsWhileUpdatingKeepsTheOthers) {
    // Clearing removes the stored C row for 27699, and updating keeps it. In both cases the range
    // 0001 to 0099 changes from district 0001 to 0007, 0100 to 0199 is added, and the H row stays
    // because it belongs to another office.
    struct Case {
        bool clear;
        const char* rows;
    } const cases[] = {
            {true, "C 27601 0001 0099 0007;C 27601 0100 0199 0008;H 27601 0001 9999 000044"},
            {false, "C 27601 0001 0099 0007;C 27601 0100 0199 0008;C 27699 0000 9999 0003;H 27601 0001 9999 000044"},
    };
    // One record is bare and the other quoted, and both must load alike.
    const QString path = Write("cong.csv", "ZIP,LOW,HIGH,OFFICE,DIST,COUNT\r\n"
                                           "27601,0001,0099,C,0007,3\r\n"
                                           "\"27601\",\"0100\",\"0199\",\"C\",\"0008\",1\r\n");
    for (const Case& c : cases) {
        // Each pass starts from the same three rows, whatever the previous one left behind.
        Exec("delete from DISTRICT_LOOKUP");
        Exec("insert into DISTRICT_LOOKUP values ('C', '27601', '0001', '0099', '0001')");
        Exec("insert into DISTRICT_LOOKUP values ('C', '27699', '0000', '9999', '0003')");
        Exec("insert into DISTRICT_LOOKUP values ('H', '27601', '0001', '9999', '000044')");
        const TDistrictLoadResult result = Load(path, TDistrictUpdateType::Congressional, c.clear);
        EXPECT_EQ(Rows(), QString::fromLatin1(c.rows)) << c.clear;
        // The replaced row counts as written just like the added one.
        EXPECT_EQ(result.Written, 2);
        EXPECT_EQ(result.Message, QStringLiteral("Update is complete"));
        EXPECT_TRUE(result.ExceptionFile.isEmpty());
    }
}

TEST_F(DistrictLoader, RowsItCannotWriteAndOtherOfficesRowsGoToTheExceptionFile) {
    Exec("insert into DISTRICT_LOOKUP values ('H', '27601', '0001', '9999', '000044')");
    // Only the first row can be written. The second belongs to office S, the third has a
    // seven-character district where six fit, and the fourth has no LOW. The upper-case extension
    // must be accepted too.
    const QString path = Write("house.CSV", "ZIP,LOW,HIGH,OFFICE,DIST,COUNT\n"
                                            "27601,0001,9999,H,000045,1\n"
                                            "27602,0001,9999,S,000012,1\n"
                                            "27603,0001,9999,H,0000456,1\n"
                                            "27604,,9999,H,000046,1\n");
    const TDistrictLoadResult result = Load(path, TDistrictUpdateType::StateHouse, true);
    EXPECT_EQ(Rows(), QStringLiteral("H 27601 0001 9999 000045"));
    EXPECT_EQ(result.Written, 1);
    EXPECT_EQ(result.Rejected, 3);
    EXPECT_EQ(result.ExceptionFile, db_->Folder() + QStringLiteral("/house_error.csv"));
    QFile file(result.ExceptionFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the piece after the final line break. The three rejected rows are
    // then at 1 to 3, behind one leading line.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    // The reason is added as a further quoted field after the original ones, with its inner
    // quotation marks doubled as CSV requires.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("27602,0001,9999,S,000012,1,\"Office \"\"S\"\"")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("DIST is longer than 6")));
    EXPECT_TRUE(lines[3].contains(QStringLiteral("LOW is empty")));
    EXPECT_TRUE(result.Message.startsWith(QStringLiteral("Update is complete\r1 of 4 records were written; 3 could not")));
    // Progress counts the records read, not those written, so it ends at 4 of 4 and 100 despite
    // three rejections.
    EXPECT_EQ(progress_.Captions.back(), QStringLiteral("Updating 4 of 4 records."));
    EXPECT_EQ(progress_.Positions.back(), 100);
}

TEST_F(DistrictLoader, AFileWithoutTheChosenOfficeClearsNothing) {
    Exec("insert into DISTRICT_LOOKUP values ('S', '27601', '0001', '9999', '000012')");
    // The only row is for office H while the load is for the senate with clearing on. The stored S
    // row must survive, since nothing would replace it.
    const QString path = Write("wrong.csv", "ZIP,LOW,HIGH,OFFICE,DIST,COUNT\n27601,0001,9999,H,000045,1\n");
    const TDistrictLoadResult result = Load(path, TDistrictUpdateType::StateSenate, true);
    EXPECT_EQ(Rows(), QStringLiteral("S 27601 0001 9999 000012"));
    EXPECT_EQ(result.Rejected, 1);
}

TEST_F(DistrictLoader, TheFileKindIsTheExtensionAndAnEmptyFileCountsNoRecords) {
    EXPECT_THROW(Load(Write("ranges.txt", "ZIP\n"), TDistrictUpdateType::Counties, true), EDatabaseError);
    try {
        Load(db_->Folder() + "/absent.csv", TDistrictUpdateType::Counties, true);
        ADD_FAILURE();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Selected file \"") + db_->Folder() + QStringLiteral("/absent.csv\" does not exist."));
    }
    // The file has not even a header line. The two loads above threw without reporting progress,
    // so the single report at position 0 checked below comes from this one.
    const TDistrictLoadResult empty = Load(Write("empty.csv", ""), TDistrictUpdateType::Counties, true);
    EXPECT_EQ(progress_.Captions, QStringList{QStringLiteral("Updating 0 of 0 records.")});
    EXPECT_EQ(progress_.Positions, std::vector<int>{0});
    EXPECT_EQ(empty.Message, QStringLiteral("Update is complete"));
}

TEST_F(DistrictLoader, ADbaseTableIsReadByFieldNamesWithoutItsDeletedRows) {
    // OFFICE comes first here, unlike in the comma-separated files, so reading by position would
    // mix up the columns.
    const std::vector<TDbfField> fields = {
            {"OFFICE", 'C', 1}, {"ZIP", 'C', 5}, {"LOW", 'C', 4}, {"HIGH", 'C', 4}, {"DIST", 'C', 5},
            {"COUNT", 'N', 6},  {"CHECKED", 'L', 1}, {"UPDATED", 'D', 8}};
    // Adjacent literals join into one record of 34 bytes. The literal is split after \xE9 because
    // the following 1 would otherwise be read as part of the hex escape. That district is padded
    // to five bytes and must come back without the padding, as 3é1. Its unknown logical value and
    // blank date must not cause a rejection.
    const QString path = Write("COUNTY.DBF", DbaseTable(fields, {
            {false, "F2760100019999" "37183" "    12" "T" "20250101"},
            {true, "F2760200019999" "37001" "     1" "F" "20250101"},
            {false, "F2760300019999" "3\xE9" "1  " "     3" "?" "        "},
    }));
    const TDistrictLoadResult result = Load(path, TDistrictUpdateType::Counties, true);
    EXPECT_EQ(Rows(), QStringLiteral("F 27601 0001 9999 37183;F 27603 0001 9999 3\u00e91"));
    // The deleted row is left out of the total as well, so three stored records count as two.
    EXPECT_EQ(result.Total, 2);
    EXPECT_EQ(result.Written, 2);
}

}  // namespace
