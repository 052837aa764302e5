#pragma once
// "Document Details": the type, file name and description of a document that arrives without a name
// the user chose (a dropped file or a scan). The name is proposed from the record's prefix and the
// source name (or the type chosen), cleaned and made free in the folder the document goes to.
#include "records/RecordsExport.h"
#include "records/documents/DocumentFileNames.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class OSTRIVO_RECORDS_EXPORT TDocumentFileNameDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDocumentFileNameDlg(QWidget* parent = nullptr);

    int FileNameLength() const { return fileNameLength_; }
    void SetFileNameLength(int length);
    QString DocNamePrefix;
    QString DocumentStoragePath;
    bool DirectoryPresent = false;
    QString DocExtension;

    // The name without extension that is free in DocumentStoragePath.
    QString GetMeUniqueFileName(const QString& InValue) const;
    // The types offered (code, description); none hides the type row.
    void SetTypes(const QList<QPair<QString, QString>>& types);
    // The proposal follows the chosen type only while no source name was given.
    bool FollowTypeChoice = true;

    QComboBox* TypeCombo = nullptr;
    QLabel* TypeLabel = nullptr;
    QLabel* OriginalNameCaption = nullptr;
    QLabel* OriginalNameLabel = nullptr;
    QLineEdit* NameEdit = nullptr;
    QLineEdit* DescriptionEdit = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The name room left once the extension is added.
    int NameRoom() const { return fileNameLength_ - int(DocExtension.size()); }
    void OKButtonClick();

private:
    void TypeChosen(int index);
    int fileNameLength_ = records::documents::kDefaultFileNameLength;
    QString lastType_;
};

// What the details step gives: the stored file name (with extension), the description and the type.
struct OSTRIVO_RECORDS_EXPORT TDocumentDetails {
    QString fileName;
    QString description;
    QString typeCode;
};

struct OSTRIVO_RECORDS_EXPORT TDocumentDetailsRequest {
    QString sourceName;  // the dropped file or stream's name; empty for a scan
    bool scan = false;
    QString prefix;
    int tag = 0;
    QString storagePath;
    int fileNameLength = records::documents::kDefaultFileNameLength;
    QList<QPair<QString, QString>> types;
};

// Asks "Document Details"; nothing when the user gives up (or leaves the name empty, after "Invalid
// filename"), which ends the calling operation.
OSTRIVO_RECORDS_EXPORT std::optional<TDocumentDetails> AskDocumentDetails(QWidget* parent,
                                                                         const TDocumentDetailsRequest& request);
