// The report archive file: its header byte for byte, the password key, the header's refusals, wrong
// passwords and damaged data (no part files left behind), and an earlier archive kept when writing fails.
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/archive/MrwArchiveErrors.h"
#include "querywriter/archive/MrwCompress.h"
#include "querywriter/archive/MrwCrc16.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a test for absence
// has to ask QFile::exists instead.
QByteArray ReadAll(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates, so an existing file is replaced whole. A failed ASSERT_TRUE leaves only
// this helper; the calling test is marked failed but runs on. The file is closed on return, so the
// bytes can be read back at once.
void WriteAll(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Source parts lie in store_, while the archive and the extracted parts go to target_; the part
// files have the same names on both sides, so the two folders must stay apart. Parts are numbered
// from 1 but parts_ is indexed from 0, hence the part - 1 in the helpers.
class MrwArchive : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store_.isValid());
        ASSERT_TRUE(target_.isValid());
        // Saved before a test can install its own host, since the host is shared by the whole
        // process and TearDown must put it back for the next test.
        saved_ = MrwArchiveHost();
        QByteArray page(18 * 4, '\0');
        // The cast keeps the low eight bits: index 36 gives 252, index 37 gives 259, stored as 3.
        for (int i = 0; i < page.size(); ++i) page[i] = static_cast<char>(i * 7);
        QByteArray bytes;
        // A fixed seed makes the same bytes on every run, so a failure can be repeated.
        // bounded(20) + 'a' yields the letters a to t.
        QRandomGenerator random(9);
        for (int i = 0; i < 30000; ++i) bytes += static_cast<char>(random.bounded(20) + 'a');
        parts_ = {page, QByteArray("item records ").repeated(900), bytes};
        for (int part = 1; part <= 3; ++part) WriteAll(Part(store_.path(), part), parts_[static_cast<std::size_t>(part - 1)]);
    }
    void TearDown() override { SetMrwArchiveHost(saved_); }

    QString Part(const QString& folder, int part) const { return ArchivePartFileName(folder, part, "fff"); }
    QString Archive() const { return target_.filePath("report.MLX"); }

    void ExpectPartsExtracted() {
        for (int part = 1; part <= 3; ++part)
            EXPECT_EQ(ReadAll(Part(target_.path(), part)), parts_[static_cast<std::size_t>(part - 1)]) << part;
    }
    // Looks at the names alone, so a part file left behind empty fails as well.
    void ExpectNoParts() {
        for (int part = 1; part <= 3; ++part) EXPECT_FALSE(QFile::exists(Part(target_.path(), part))) << part;
    }

    QTemporaryDir store_;
    QTemporaryDir target_;
    std::vector<QByteArray> parts_;
    TMrwArchiveHost saved_;
    TDialogTestScope dialogs_;
};

// Catches only the named error type; another exception passes through and fails the test. The
// fallback text makes a call that raises nothing show up as a plain mismatch.
template <class Error>
QString MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.Message();
    }
    return QStringLiteral("(nothing raised)");
}

}  // namespace

TEST(MrwArchiveNames, PartNamesAndPasswordKeys) {
    EXPECT_EQ(ArchivePartFileName("/tmp/store", 1, "fff"), "/tmp/store/~mlx1fff.tmp");
    // A trailing slash on the folder must not be doubled.
    EXPECT_EQ(ArchivePartFileName("/tmp/store/", 3, "a0c"), "/tmp/store/~mlx3a0c.tmp");
    EXPECT_EQ(ArchivePasswordKey(""), 0u);
    // The key is the product of the character codes in 32 bits: 65 * 66 = 4290. SECRET already
    // exceeds 32 bits, so only the low part of its product remains.
    EXPECT_EQ(ArchivePasswordKey("AB"), 65u * 66u);
    EXPECT_EQ(ArchivePasswordKey("SECRET"), std::uint32_t(83u) * 69u * 67u * 82u * 69u * 84u);
    // 64 = 2^6: six of them hold 36 factors of two, so the product wraps to 0 and the fixed key is used.
    EXPECT_EQ(ArchivePasswordKey("@@@@@@"), kMrwFixedArchiveKey);
    // A backtick is 96 = 2^5 * 3, so seven give 35 factors of two and the product wraps to 0; six
    // would give only 30 and leave it nonzero.
    EXPECT_EQ(ArchivePasswordKey("```````"), kMrwFixedArchiveKey);
}

TEST_F(MrwArchive, HeaderHoldsMagicLengthsAndTheSumOfTheCrcs) {
    CompressReportFiles(Archive(), store_.path(), "fff", "");
    const QByteArray archive = ReadAll(Archive());
    ASSERT_GE(archive.size(), kMrwArchiveHeaderSize);
    // The length is passed because the magic holds zero bytes; without it the text would end after
    // the M.
    EXPECT_EQ(archive.left(6), QByteArray("M\0L\0X\0", 6));
    EXPECT_EQ(archive[6], 1);
    EXPECT_EQ(archive[7], 0);
    EXPECT_EQ(archive[8], 0);
    const TMrwCrc16Table table;
    quint16 sum = 0;
    qint64 body = 0;
    for (int i = 0; i < 3; ++i) {
        const auto& part = parts_[static_cast<std::size_t>(i)];
        // The sum of the three CRCs is kept modulo 65536: 0xC000 + 0x5000 is stored as 0x1000. The
        // cast is needed because the addition is done in int.
        sum = static_cast<quint16>(sum + table.Update(0, reinterpret_cast<const std::uint8_t*>(part.constData()),
                                                      static_cast<std::size_t>(part.size())));
        // Each part has eight header bytes, its packed size at 11 + 8 * i and its original size at
        // 15 + 8 * i, both little-endian. The last pair fills bytes 27 to 34.
        EXPECT_EQ(qFromLittleEndian<quint32>(archive.constData() + 15 + 8 * i), static_cast<quint32>(part.size()));
        body += qFromLittleEndian<quint32>(archive.constData() + 11 + 8 * i);
    }
    EXPECT_EQ(qFromLittleEndian<quint16>(archive.constData() + 9), sum);
    // Nothing may stand between or after the packed parts.
    EXPECT_EQ(archive.size(), kMrwArchiveHeaderSize + body);

    int version = 0;
    // A password given for an archive written without one is ignored.
    EXPECT_TRUE(ExpandReportFiles(Archive(), target_.path(), "fff", "ANYTHING", version));
    EXPECT_EQ(version, 1);
    ExpectPartsExtracted();
}

TEST_F(MrwArchive, EmptyPartsGiveEmptyFiles) {
    for (int part = 1; part <= 3; ++part) WriteAll(Part(store_.path(), part), QByteArray());
    // ExpectPartsExtracted compares with parts_, so it has to follow the files just emptied.
    parts_ = {QByteArray(), QByteArray(), QByteArray()};
    CompressReportFiles(Archive(), store_.path(), "fff", "");
    // The coder writes no bytes for empty input, which leaves the header alone.
    EXPECT_EQ(ReadAll(Archive()).size(), kMrwArchiveHeaderSize);
    int version = 0;
    EXPECT_TRUE(ExpandReportFiles(Archive(), target_.path(), "fff", "", version));
    ExpectPartsExtracted();
}

TEST_F(MrwArchive, HeaderRefusals) {
    CompressReportFiles(Archive(), store_.path(), "fff", "");
    const QByteArray good = ReadAll(Archive());
    struct TCase {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    // Every bad copy differs from the good archive in one respect, so each message can be tied to
    // one header check. The short one lacks just the last byte of the third original size.
    QByteArray badMagic = good;
    badMagic[2] = 'Z';
    QByteArray version2 = good;
    version2[6] = 2;
    QByteArray method1 = good;
    method1[7] = 1;
    const std::vector<TCase> cases = {
        {"short", good.left(34), "Unexpected end of archive header!"},
        {"bad magic", badMagic, "Not a Marlox archive!"},
        {"version 2", version2, "Unsupported archive version!"},
        {"method 1", method1, "Unrecognized compression method: \"1\" in header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(Archive(), c.bytes);
        int version = 0;
        // Stays empty if nothing is raised, which then fails the comparison.
        QString message;
        try {
            ExpandReportFiles(Archive(), target_.path(), "fff", "", version);
        } catch (const EMRWCOMPINVALIDHEADER& e) {
            message = e.Message();
        } catch (const EMRWCOMPUNRECOGNIZEDCOMPRESSIONMETHOD& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, c.message);
        ExpectNoParts();
    }
}

TEST_F(MrwArchive, PasswordOpensInAnyCaseAndAWrongOneLeavesNoParts) {
    CompressReportFiles(Archive(), store_.path(), "fff", "SECRET");
    EXPECT_EQ(ReadAll(Archive())[8], 1);
    int version = 0;
    EXPECT_TRUE(ExpandReportFiles(Archive(), target_.path(), "fff", "secret", version));
    ExpectPartsExtracted();

    // A wrong key yields garbled data that may either stop the decoder or decode to bytes with the
    // wrong CRC, so both errors are accepted.
    const QString message = [&] {
        try {
            ExpandReportFiles(Archive(), target_.path(), "fff", "WRONG", version);
        } catch (const EMRWCOMPENCRYPTED& e) {
            return e.Message();
        } catch (const EMRWCOMPBADCRC& e) {
            return e.Message();
        }
        return QStringLiteral("(nothing raised)");
    }();
    EXPECT_TRUE(message == "Invalid password -- cannot decrypt report" ||
                message == "Bad CRC during expansion -- report data is invalid")
        << message.toStdString();
    // The successful call above extracted into the same folder, so the refused call must not leave
    // those earlier parts either.
    ExpectNoParts();
}

TEST_F(MrwArchive, PasswordQuestion) {
    CompressReportFiles(Archive(), store_.path(), "fff", "SECRET");
    int version = 0;
    // Left empty: false, nothing raised, nothing extracted.
    TDialogTestHook::PushInput("");
    EXPECT_FALSE(ExpandReportFiles(Archive(), target_.path(), "fff", "", version));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].caption, "Password");
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, "Enter password to open report");
    ExpectNoParts();
    // Cancelling the question counts the same as leaving it empty.
    TDialogTestHook::PushInputCancel();
    EXPECT_FALSE(ExpandReportFiles(Archive(), target_.path(), "fff", "", version));
    // Answered: upper-cased like a passed password.
    TDialogTestHook::PushInput("Secret");
    EXPECT_TRUE(ExpandReportFiles(Archive(), target_.path(), "fff", "", version));
    ExpectPartsExtracted();
    // A batch caller without a question gets false.
    SetMrwArchiveHost({});
    EXPECT_FALSE(ExpandReportFiles(Archive(), target_.path(), "fff", "", version));
}

// Both products wrap to 0, so both passwords end up with kMrwFixedArchiveKey. Upper-casing changes
// neither of them.
TEST_F(MrwArchive, PasswordsWhoseProductIsZeroOpenEachOthersArchives) {
    CompressReportFiles(Archive(), store_.path(), "fff", "@@@@@@");
    int version = 0;
    EXPECT_TRUE(ExpandReportFiles(Archive(), target_.path(), "fff", "```````", version));
    ExpectPartsExtracted();
}

TEST_F(MrwArchive, ChangedByteIsRefusedAndLeavesNoParts) {
    for (const QString& password : {QString(), QStringLiteral("SECRET")}) {
        SCOPED_TRACE(password.toStdString());
        CompressReportFiles(Archive(), store_.path(), "fff", password);
        QByteArray archive = ReadAll(Archive());
        // XOR with a nonzero value is certain to change the byte. The offset lies past the header,
        // so the header checks still pass and the damage has to be found in the data.
        archive[kMrwArchiveHeaderSize + 40] = static_cast<char>(archive[kMrwArchiveHeaderSize + 40] ^ 0x5A);
        WriteAll(Archive(), archive);
        int version = 0;
        bool raised = false;
        try {
            ExpandReportFiles(Archive(), target_.path(), "fff", password, version);
        } catch (const ELZHBADDECODETABLE&) {
            raised = true;
        } catch (const EMRWCOMPBADCRC&) {
            raised = true;
        } catch (const EMRWCOMPENCRYPTED&) {
            // A password error is a fitting answer only when a password was used; for the plain
            // archive it counts as a failure.
            raised = !password.isEmpty();
        }
        EXPECT_TRUE(raised);
        ExpectNoParts();
    }
}

// The later attempts use a password where the first had none, so an overwritten archive would
// differ at least in byte 8 and could not pass for the earlier one.
TEST_F(MrwArchive, FailedWriteKeepsTheEarlierArchive) {
    CompressReportFiles(Archive(), store_.path(), "fff", "");
    const QByteArray earlier = ReadAll(Archive());
    // A part file gone.
    QFile::remove(Part(store_.path(), 2));
    EXPECT_THROW(CompressReportFiles(Archive(), store_.path(), "fff", "SECRET"), EMrwArchiveFileError);
    EXPECT_EQ(ReadAll(Archive()), earlier);
    // Cancelled through the progress.
    WriteAll(Part(store_.path(), 2), parts_[1]);
    // Setting the percent to -1 asks the coder to stop, here at the first report.
    SetMrwArchiveHost({[](int& percent) { percent = -1; }, nullptr});
    EXPECT_EQ(MessageOf<EMRWCOMPOPERATIONABORTED>([&] { CompressReportFiles(Archive(), store_.path(), "fff", "SECRET"); }),
              "Operation cancelled");
    EXPECT_EQ(ReadAll(Archive()), earlier);
    // A folder that does not exist cannot hold it: the disk message.
    EXPECT_EQ(MessageOf<EMRWCOMPINSUFFICIENTDISKSPACE>(
                  [&] { CompressReportFiles(target_.filePath("missing/report.MLX"), store_.path(), "fff", ""); }),
              "Disk protected or full during report generation");
}

TEST_F(MrwArchive, ProgressReachesTheHostWhileReading) {
    CompressReportFiles(Archive(), store_.path(), "fff", "");
    std::vector<int> seen;
    // Installed after compressing, so only the expansion is recorded. The handler leaves percent
    // alone, which lets the work go on.
    SetMrwArchiveHost({[&](int& percent) { seen.push_back(percent); }, nullptr});
    int version = 0;
    EXPECT_TRUE(ExpandReportFiles(Archive(), target_.path(), "fff", "", version));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 100);
    // The percentage covers all three parts together: it may repeat but must not start again with
    // the next part.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}
