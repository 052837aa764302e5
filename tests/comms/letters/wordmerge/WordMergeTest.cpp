// The word-processor merge: the data file the word processor would read (header, quotes, dates,
// left-out memos), the refusals of its input, and the merge itself, which says it is not available
// here and returns false.
#include "comms/letters/wordmerge/msWordMerge.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/FormatSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the lines of the merge data file, the messages that refuse bad input and the outcome of
// Execute. The fixture links data set, data source and merge by pointer and adds two rows, one
// full and one mostly null. Tests take the lines from DataFileLines or read the file written to a
// temporary folder. Date and time patterns sit in settings shared beyond the fixture, so SetUp
// saves them before fixing its own and TearDown puts them back.
class WordMergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_.FieldDefs().Add(QStringLiteral("Member.First Name"), TFieldType::ftString, 40);
        data_.FieldDefs().Add(QStringLiteral("REMARK"), TFieldType::ftString, 40);
        data_.FieldDefs().Add(QStringLiteral("BORN"), TFieldType::ftDate);
        data_.FieldDefs().Add(QStringLiteral("SEEN"), TFieldType::ftDateTime);
        data_.FieldDefs().Add(QStringLiteral("COUNT"), TFieldType::ftInteger);
        data_.FieldDefs().Add(QStringLiteral("NOTES"), TFieldType::ftMemo);
        data_.FieldDefs().Add(QStringLiteral("PHOTO"), TFieldType::ftBlob);
        data_.CreateDataSet();
        AddRow({QStringLiteral("Ann"), QStringLiteral("Say \"hi\""), QDate(2024, 3, 15),
                QDateTime(QDate(2024, 3, 15), QTime(14, 30)), 3, QStringLiteral("long text"), QByteArray("xy")});
        // Nulls in the other columns, and a time of midnight, which makes SEEN come out as the
        // bare date 1/2/2024.
        AddRow({QStringLiteral("Bo"), QVariant(), QVariant(), QDateTime(QDate(2024, 1, 2), QTime(0, 0)), QVariant(),
                QVariant(), QVariant()});
        source_.SetDataSet(&data_);
        merge_.DataSource = &source_;
        merge_.OutputFile = files_.filePath(QStringLiteral("MergeData.txt"));
        saved_ = FormatSettings();
        FormatSettings().ShortDateFormat = QStringLiteral("M/d/yyyy");
        FormatSettings().LongTimeFormat = QStringLiteral("h:mm:ss AP");
    }
    void TearDown() override { FormatSettings() = saved_; }
    void AddRow(const QVariantList& values) {
        data_.Append();
        for (int i = 0; i < values.size(); ++i)
            data_.Fields().Field(i)->SetValue(values[i]);
        data_.Post();
    }
    // The fixed text stands for a run that refuses nothing, so a missing refusal shows up in the
    // comparison. Exceptions of another type pass through and fail the test.
    QString Refusal(const std::function<void()>& run) {
        try {
            run();
        } catch (const EWordMergeRefusal& e) {
            return e.Message();
        }
        return QStringLiteral("(no refusal)");
    }

    QTemporaryDir files_;
    // Declared ahead of source_ and merge_ because members are destroyed in reverse order: the
    // objects that hold the pointers go before what they point to.
    TClientDataSet data_;
    TDataSource source_;
    TmsWordMerge merge_;
    TFormatSettings saved_;
};

TEST_F(WordMergeTest, TheDataFileHasAHeaderAndOneLinePerRow) {
    EXPECT_EQ(merge_.DataFileLines(data_),
              QStringList({"\"MemberFirst_Name\",\"REMARK\",\"BORN\",\"SEEN\",\"COUNT\"",
                           "\"Ann\",\"Say \"\"hi\"\"\",3/15/2024,3/15/2024 2:30:00 PM,\"3\"",
                           "\"Bo\",\"\",12/30/1899,1/2/2024,\"\""}))
        << "points removed and blanks made _; quotes doubled; dates bare, with a time only when they have one; "
           "a null date the date zero; memo and blob left out";
    EXPECT_TRUE(data_.Eof()) << "the data set is left at its end";

    merge_.Delimiter = fmsTab;
    EXPECT_EQ(merge_.DataFileLines(data_)[0], "\"MemberFirst_Name\"\t\"REMARK\"\t\"BORN\"\t\"SEEN\"\t\"COUNT\"");
}

TEST_F(WordMergeTest, AValueTheCodePageCannotHoldIsRefusedByItsField) {
    // AddRow leaves the second row current, so the move to the first one is needed to change Ann's
    // row.
    data_.First();
    data_.Edit();
    // U+0416 is a Cyrillic letter that the file's code page has no byte for. The run stops and
    // names the field instead of writing a substitute.
    data_.FieldByName(QStringLiteral("REMARK"))->SetAsString(QStringLiteral("\u0416uk"));
    data_.Post();
    EXPECT_EQ(Refusal([&] { merge_.DataFileLines(data_); }),
              "The value of REMARK holds a character the merge data file cannot hold.");
}

TEST_F(WordMergeTest, TheMergeWritesItsDataFileAndSaysItIsNotAvailable) {
    const QString document = files_.filePath(QStringLiteral("letter.doc"));
    // Opening for writing creates an empty file, and the temporary object closes it again. Execute
    // refuses a document that does not exist.
    QFile(document).open(QIODevice::WriteOnly);
    merge_.WordMergeDocument = document;
    EXPECT_FALSE(merge_.Execute());
    EXPECT_TRUE(merge_.NotAvailableReason().contains("not available on this system"));
    EXPECT_TRUE(merge_.NotAvailableReason().contains("\"MergeDocumentFormat\" to 1"));
    QFile written(merge_.OutputFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.startsWith("\"MemberFirst_Name\",")) << text.toStdString();
    // One header and two rows, so the last line ends in CR LF too. The file is opened without text
    // mode, which could hide the CR.
    EXPECT_EQ(text.count("\r\n"), 3) << "lines end in CR LF";
    EXPECT_TRUE(merge_.TempDocPath().isEmpty());
}

TEST_F(WordMergeTest, Refusals) {
    using Arrange = std::function<void(TmsWordMerge&)>;
    const QString missing = files_.filePath(QStringLiteral("gone.doc"));
    const QString notTemplate = files_.filePath(QStringLiteral("letter.doc"));
    // This file has to exist: under fmsNew a missing one gives the "valid Template Document"
    // message of the case before it.
    QFile(notTemplate).open(QIODevice::WriteOnly);
    const Arrange cases[] = {
        [](TmsWordMerge& m) { m.DataSource = nullptr; },
        [](TmsWordMerge&) {},  // a data source without a data set
        [&](TmsWordMerge& m) { m.MergeOption = fmsNew; m.WordMergeDocument = missing; },
        [&](TmsWordMerge& m) { m.MergeOption = fmsNew; m.WordMergeDocument = notTemplate; },
        [](TmsWordMerge& m) { m.OutputFile.clear(); },
        [&](TmsWordMerge& m) { m.WordMergeDocument = missing; },
    };
    // Entry i belongs to case i, so both lists must keep the same order and length.
    const QString expected[] = {QStringLiteral("DataSource not specified!"),
                                QStringLiteral("DataSource needs to specify a dataset!"),
                                QStringLiteral("You must specify a valid Template Document to create a new document!"),
                                notTemplate + QStringLiteral(" is not a Template Document! Try again."),
                                QStringLiteral("Merge data file not specified!"),
                                QStringLiteral("Cannot find the word document \"") + missing + QStringLiteral("\" to merge!")};
    for (size_t i = 0; i < std::size(cases); ++i) {
        TDataSource empty;
        // A fresh merge for each case, because a case spoils its settings. Case 1 changes nothing
        // itself and gets its fault from the empty source.
        TmsWordMerge merge;
        merge.DataSource = i == 1 ? &empty : &source_;
        merge.OutputFile = files_.filePath(QStringLiteral("data%1.txt").arg(i));
        cases[i](merge);
        EXPECT_EQ(Refusal([&] { merge.Execute(); }), expected[i]) << i;
    }
}

}  // namespace
