// Every value exported reads back exactly, or the export is refused naming the record and the field
// and the earlier file stays.
#include "components/importexport/tvnImportExportFiler.h"

#include "components/progress/tvnProgressPanel.h"
#include "platform/data/ClientDataSet.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test gets its own temporary folder, and its exports, imports and hand-written files all go
// through one rows.txt in it. That shared name is what lets an importer pick up the exporter's
// file, and lets a test see whether an earlier file survived.
class ExportRoundTrip : public ::testing::Test {
protected:
    static std::unique_ptr<TClientDataSet> MakeSet() {
        auto ds = std::make_unique<TClientDataSet>();
        ds->FieldDefs().Add(QStringLiteral("ID"), TFieldType::ftInteger, 0);
        ds->FieldDefs().Add(QStringLiteral("TEXT"), TFieldType::ftString, 40);
        ds->CreateDataSet();
        // For a number field Tag gives the column width in fixed-width files. Three characters are
        // enough for the small ids, and 123456 is refused for being wider.
        ds->FieldByName(QStringLiteral("ID"))->SetTag(3);
        return ds;
    }
    // Makes a filer on rows.txt; `qualifier` goes into Separator, and a null QChar means that
    // values are written bare. Delimiter keeps its default, the comma, unless the test sets it.
    // The filer is given the address of the fixture's panel, which outlives it.
    std::unique_ptr<TtvnImportExportFiler> Filer(TDataSet* ds, TImportExportFormat format, QChar qualifier,
                                                 TTextEncoding encoding) {
        auto filer = std::make_unique<TtvnImportExportFiler>();
        filer->FileName = dir.filePath(QStringLiteral("rows.txt"));
        filer->FileFormat = format;
        filer->Separator = qualifier;
        filer->Encoding = encoding;
        filer->SetDataset(ds);
        filer->SetProgressPanel(&panel);
        return filer;
    }
    // A file that cannot be opened gives empty bytes, so a comparison with expected content fails
    // instead of crashing.
    QByteArray FileBytes() const {
        QFile f(dir.filePath(QStringLiteral("rows.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Opening for writing alone truncates, so nothing of an earlier file remains. A failed ASSERT
    // returns from this helper but does not stop the test that called it.
    void WriteFile(const QByteArray& bytes) const {
        QFile f(dir.filePath(QStringLiteral("rows.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir;
    TtvnProgressPanel panel;
};

TEST_F(ExportRoundTrip, QualifiedValuesComeBackWhole) {
    // Values that a line-based or trimming reader would damage. They are all exported with a text
    // qualifier, which is what keeps their line breaks and outer blanks.
    const struct {
        const char* name;
        QString value;
        bool windows1252;  // the code page holds it too
    } cases[] = {
        {"CR LF inside", QStringLiteral("12 MAIN ST\r\nAPT 4"), true},
        {"lone LF and CR", QStringLiteral("a\nb\rc"), true},
        {"blank line inside", QStringLiteral("top\r\n\r\nbottom"), true},
        {"trailing blanks", QStringLiteral("padded   "), true},
        {"blanks only", QStringLiteral("   "), true},
        {"qualifier and delimiter", QStringLiteral("say \"hi\",\r\n\"again\""), true},
        {"Western accents", QStringLiteral("José Ñúñez €5"), true},
        {"Cyrillic", QStringLiteral("Шевченко Тарас"), false},
        {"CJK", QStringLiteral("山田太郎"), false},
        {"emoji", QStringLiteral("dues paid 👍"), false},
    };
    // Four rounds, each encoding with the comma and the tab. The code page rounds carry seven of
    // the ten values and the UTF-8 rounds carry all ten.
    for (TTextEncoding encoding : {TTextEncoding::Windows1252, TTextEncoding::Utf8}) {
        for (QChar delimiter : {QChar(u','), QChar(u'\t')}) {
            auto out = MakeSet();
            QStringList expected;
            int id = 0;
            for (const auto& c : cases)
                if (c.windows1252 || encoding == TTextEncoding::Utf8) {
                    // The id is raised only for values that are exported, so the ids run 1, 2, 3
                    // without gaps. The RecNo check after the import relies on that.
                    out->AppendRecord({++id, c.value});
                    expected << c.value;
                }
            auto exporter = Filer(out.get(), iefDelimited, u'"', encoding);
            exporter->Delimiter = delimiter;
            exporter->ExportData();

            auto in = MakeSet();
            auto importer = Filer(in.get(), iefDelimited, u'"', encoding);
            importer->Delimiter = delimiter;
            importer->ImportData();
            // A line break inside a value that was taken for the end of a record would change this
            // count, so it is settled before the values are compared one by one.
            ASSERT_EQ(in->RecordCount(), expected.size());
            in->First();
            for (const QString& value : expected) {
                SCOPED_TRACE(value.toStdString());
                EXPECT_EQ(in->FieldByName(QStringLiteral("TEXT"))->AsString(), value);
                // Ids were given in order from 1 and RecNo also counts from 1, so equality shows
                // that the rows kept their order.
                EXPECT_EQ(in->FieldByName(QStringLiteral("ID"))->AsInteger(), in->RecNo());
                in->Next();
            }
        }
    }
}

TEST_F(ExportRoundTrip, AValueThatWouldNotComeBackIsRefusedByRecordAndField) {
    // Each case fails for one reason, and `message` is the complete text expected. The width and
    // encoding cases depend on MakeSet: ID has a column of 3 and TEXT a size of 40.
    const struct {
        const char* name;
        TImportExportFormat format;
        QChar qualifier;
        TTextEncoding encoding;
        int id;
        QString text;
        const char* message;
    } cases[] = {
        {"Cyrillic in the code page", iefDelimited, u'"', TTextEncoding::Windows1252, 1, QStringLiteral("Іван"),
         "The value of TEXT in record 2 holds \"І\", which the Windows-1252 code page cannot hold. Export in UTF-8 to "
         "keep it."},
        {"emoji in the code page", iefDelimited, u'"', TTextEncoding::Windows1252, 1, QStringLiteral("ok 😀"),
         "The value of TEXT in record 2 holds \"😀\", which the Windows-1252 code page cannot hold. Export in UTF-8 to "
         "keep it."},
        {"CJK in a fixed record", iefFixed, QChar(), TTextEncoding::Windows1252, 1, QStringLiteral("山田"),
         "The value of TEXT in record 2 holds \"山\", which the Windows-1252 code page cannot hold."},
        {"a NUL", iefDelimited, u'"', TTextEncoding::Utf8, 1, QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
         "The value of TEXT in record 2 holds a NUL character, which a text file cannot carry."},
        {"a number wider than its column", iefFixed, QChar(), TTextEncoding::Windows1252, 123456, QStringLiteral("x"),
         "The value of ID in record 2 is 6 characters long, wider than its column of 3."},
        {"a line break in a fixed record", iefFixed, QChar(), TTextEncoding::Windows1252, 1, QStringLiteral("a\r\nb"),
         "The value of TEXT in record 2 holds a line break, which a fixed-width record cannot carry."},
        {"a line break without qualifier", iefDelimited, QChar(), TTextEncoding::Utf8, 1, QStringLiteral("a\nb"),
         "The value of TEXT in record 2 holds a line break. Set a text qualifier to export it."},
        {"trailing blanks without qualifier", iefDelimited, QChar(), TTextEncoding::Windows1252, 1,
         QStringLiteral("padded "),
         "The value of TEXT in record 2 ends in blanks, which a value without a text qualifier loses. Set a text "
         "qualifier to export it."},
        {"UTF-8 for fixed widths", iefFixed, QChar(), TTextEncoding::Utf8, 1, QStringLiteral("x"),
         "Fixed-width files are in the Windows-1252 code page: their widths count bytes. Choose a delimited format for "
         "UTF-8."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Laid down afresh in each round, so the check at the end of the loop shows that the
        // refused export left these bytes alone.
        WriteFile("earlier export\r\n");
        auto ds = MakeSet();
        // A good first row makes the refused one record 2. It also means that the export meets a
        // writable row before it fails, which is when a half-written file could replace the old
        // one.
        ds->AppendRecord({1, QStringLiteral("fine")});
        ds->AppendRecord({c.id, c.text});
        try {
            Filer(ds.get(), c.format, c.qualifier, c.encoding)->ExportData();
            // Records the failure and continues, so one wrongly accepted value does not hide the
            // remaining cases.
            ADD_FAILURE() << "exported";
        } catch (const EImportExportError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
        EXPECT_EQ(FileBytes(), "earlier export\r\n");
    }

    auto ds = MakeSet();
    ds->AppendRecord({1, QStringLiteral("fine")});
    try {
        // The row itself is fine here; the header alone cannot be encoded. Its message names
        // neither a record nor a field, and quotes the first character that does not fit.
        Filer(ds.get(), iefDelimited, u'"', TTextEncoding::Windows1252)->ExportData(QStringLiteral("Список"));
        ADD_FAILURE() << "a header the code page cannot hold was written";
    } catch (const EImportExportError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The header holds \"С\", which the Windows-1252 code page cannot hold."));
    }
}

TEST_F(ExportRoundTrip, Utf8FilesAreWrittenAndReadAsUtf8) {
    auto ds = MakeSet();
    ds->AppendRecord({7, QStringLiteral("Ґанна")});
    Filer(ds.get(), iefDelimited, QChar(), TTextEncoding::Utf8)->ExportData();
    // Comparing whole bytes also shows that the export writes no byte order mark, although the
    // import below accepts one.
    EXPECT_EQ(FileBytes(), QByteArray("7,") + QStringLiteral("Ґанна").toUtf8() + "\r\n");

    // The literal is split after the mark because a hex escape takes as many hex digits as follow
    // it, and the 8 would become part of "\xBF".
    WriteFile("\xEF\xBB\xBF" "8," + QStringLiteral("Мико́ла").toUtf8() + "\r\n");
    auto in = MakeSet();
    Filer(in.get(), iefDelimited, QChar(), TTextEncoding::Utf8)->ImportData();
    ASSERT_EQ(in->RecordCount(), 1);
    EXPECT_EQ(in->FieldByName(QStringLiteral("ID"))->AsInteger(), 8) << "the byte order mark is no part of the value";
    // The name carries a combining accent as a character of its own. The comparison is by code
    // units, so it would fail if the text were normalised on the way in.
    EXPECT_EQ(in->FieldByName(QStringLiteral("TEXT"))->AsString(), QStringLiteral("Мико́ла"));

    // 0xE9 announces a three-byte sequence in UTF-8, but a blank follows it. The sound first line
    // shows that the error names the line of the bad byte, not the start of the file.
    WriteFile("1,ok\r\n2,bad \xE9 byte\r\n");
    try {
        Filer(in.get(), iefDelimited, QChar(), TTextEncoding::Utf8)->ImportData();
        ADD_FAILURE() << "a Windows-1252 byte was read as UTF-8";
    } catch (const EImportLineError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Line 2 of rows.txt holds the byte 0xE9, which is no part of UTF-8 text"));
    }
}

}  // namespace
