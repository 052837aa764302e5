#pragma once
// The page store of a run report: the page file (18-byte page records), the item file (24-byte item
// records) and the byte store (strings and images), written by the report writer page by page and read
// back by record index whenever a page is drawn. Each store lives in a private folder of its own below
// the temporary folder, under one suffix that is free for all four of its files, so two runs never
// share a name. Window-free: failures are reported through the error handler and a false result.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/preview/MrwPageRecords.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

enum TMrwTempMode { mrwTempOptional, mrwTempRequired };

class OSTRIVO_QUERYWRITER_EXPORT TMrwPageStore {
public:
    TMrwPageStore();
    ~TMrwPageStore();
    TMrwPageStore(const TMrwPageStore&) = delete;
    TMrwPageStore& operator=(const TMrwPageStore&) = delete;

    // Where failures go (the preview shows them); without one they are only kept in LastError.
    void SetErrorHandler(std::function<void(const QString&)> handler) { onError_ = std::move(handler); }
    QString LastError() const { return lastError_; }

    // The folder under which stores are made: TEMP; a given folder instead when TEMP is empty or the
    // mode is required (a folder of one leading backslash is taken below the program's data folder; a
    // given folder is made when missing); else the system's temporary folder. With its trailing separator; empty when a
    // needed folder cannot be made.
    static QString GetTempPath(const QString& tempFolder, TMrwTempMode mode);
    // The first of "~mlx" + number + xxx + extension, xxx from "fff" down to "000", not in the folder;
    // "failed" when all 4096 exist.
    static QString GetTempName(const QString& path, const QString& fileNumber, const QString& extension);

    // Ends an open store, makes a new one and writes a global record of zeros.
    bool BeginTemp(const QString& tempFolder = QString(), TMrwTempMode mode = mrwTempOptional);
    bool BeginPage(TMrwPageRecord& page);
    bool EndPage(const TMrwPageRecord& page);
    bool SaveItem(const TMrwItemRecord& item);
    // Strings are stored one byte per character (the low 8 bits of its code), whole at any length.
    bool SaveString(const QString& text, std::uint32_t& offset);
    // Appends the image as a BMP file.
    bool SaveImage(const QImage& image, std::uint32_t& start, std::uint32_t& length);
    bool SaveGlobalData(const TMrwPageRecord& global);
    bool CloseTemp();
    // Reopens the three files and reads the global record.
    bool OpenTemp();
    // Closes and deletes the files; true also when no store is open.
    bool EndTemp();

    bool ReadGlobalData(TMrwPageRecord& global);
    // Reads page record n and positions the item file at its first item.
    bool ReadPageData(int pageNumber, TMrwPageRecord& page);
    bool ReadItem(TMrwItemRecord& item);
    QString ReadString(std::uint32_t start, std::uint32_t length);
    QByteArray ReadBytes(std::uint32_t start, std::uint32_t length);
    // Writes the image's bytes into the scratch ".bmp" file and returns its full name (empty on error).
    QString ReadImage(std::uint32_t start, std::uint32_t length);

    bool IsBegun() const { return begun_; }
    bool IsOpen() const { return pages_.isOpen(); }
    QString FilePath() const { return folder_; }  // with its trailing separator
    QString Suffix() const { return suffix_; }
    QString PageFileName() const { return pages_.fileName(); }
    QString ItemFileName() const { return items_.fileName(); }
    QString BinaryFileName() const { return bytes_.fileName(); }
    QString TempBmpFileName() const { return bmpName_; }
    // The global record read by OpenTemp.
    const TMrwPageRecord& Global() const { return global_; }
    // Page records written, the global one included.
    qint64 PageRecordCount() const;
    qint64 ItemCount() const;

    // Forgets the store without touching its files (they were removed by someone else).
    void Forget();

private:
    bool Fail(const QString& message);
    bool OpenFiles(QIODevice::OpenMode mode);
    // Writes at `at` and keeps `fileSize`, the file's size as this store made it.
    bool Write(QFile& file, qint64& fileSize, qint64 at, const void* data, qint64 size);

    std::unique_ptr<QTemporaryDir> dir_;
    QString folder_;
    QString suffix_;
    QString bmpName_;
    QFile pages_;
    QFile items_;
    QFile bytes_;
    qint64 pagesSize_ = 0;
    qint64 itemsSize_ = 0;
    qint64 bytesSize_ = 0;
    bool begun_ = false;
    TMrwPageRecord global_;
    std::function<void(const QString&)> onError_;
    QString lastError_;
};
