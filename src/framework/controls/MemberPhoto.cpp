/*
 * Finds a member's photo through the documents data set and shows it in up to two labels.
 * LoadMemberPhoto drives the rest: it clears the pictures, looks up the file, loads it or shows
 * the problem text, and fits both pictures last. Failures travel as text, either from the lookup
 * or from the image reader.
 */
#include "framework/controls/MemberPhoto.h"

#include "framework/genutil/GenUtilFiles.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

void FitImageToBox(int boxWidth, int boxHeight, QLabel* image) {
    if (!image)
        return;
    image->setFixedSize(boxWidth, boxHeight);
    const QPixmap picture = image->pixmap();
    if (picture.isNull())
        return;
    // Both sides are tested because either may overflow: 800 by 600 in a 200 by 200 box becomes
    // 200 by 150.
    if (picture.width() > boxWidth || picture.height() > boxHeight)
        image->setPixmap(picture.scaled(boxWidth, boxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void FindMemberPhotoFile(const TMemberDocumentsPanel* panel, QString& problem, QString& fileName) {
    problem.clear();
    fileName.clear();
    TDataSet* documents = panel ? panel->DocumentsDataSet() : nullptr;
    if (!panel || !panel->Active()) {
        problem = QStringLiteral("Document Manager is not active");
        return;
    }
    // The tests run left to right, so Locate is reached only on an open data set. It also moves
    // the data set to the found row, which the field reads below depend on and which stays current
    // afterwards.
    if (!documents || !documents->Active() ||
        !documents->Locate(QStringLiteral("DOCUMENT_TYPE_CODE"), QStringLiteral("MEMBER PHOTO"),
                           TLocateOptions{loCaseInsensitive})) {
        problem = QStringLiteral("No photo file on file");
        return;
    }
    const QString path = documents->FieldByName(QStringLiteral("DOCUMENT_PATH"))->AsString();
    const QString name = documents->FieldByName(QStringLiteral("FILE_NAME"))->AsString();
    if (path.isEmpty() || name.isEmpty()) {
        problem = QStringLiteral("Photo file name and/or path is missing");
        return;
    }
    const QString full = EnsureTrailingBackslash(path) + name;
    if (!QFileInfo::exists(full)) {
        problem = QStringLiteral("File: ") + full + QStringLiteral(" could not be found");
        return;
    }
    fileName = full;
}

namespace {
void LoadInto(QLabel* image, QLabel* label, const QString& fileName) {
    if (!image)
        return;
    QImageReader reader(fileName);
    const QImage picture = reader.read();
    // The caller hid the caption before loading, so a failed read has to show it again along with
    // the error.
    if (picture.isNull()) {
        if (label) {
            label->setVisible(true);
            label->setText(reader.errorString());
        }
        return;
    }
    image->setPixmap(QPixmap::fromImage(picture));
}
}  // namespace

void LoadMemberPhoto(QLabel* image1, QLabel* image2, QLabel* label1, QLabel* label2,
                     const TMemberDocumentsPanel* panel, int width1, int height1, int width2, int height2) {
    // Clearing first keeps an earlier member's photo from staying on screen when this one has
    // none.
    for (QLabel* image : {image1, image2})
        if (image)
            image->clear();
    for (QLabel* label : {label1, label2})
        if (label)
            label->setVisible(true);
    QString problem, fileName;
    FindMemberPhotoFile(panel, problem, fileName);
    if (!fileName.isEmpty()) {
        for (QLabel* label : {label1, label2})
            if (label)
                label->setVisible(false);
        LoadInto(image1, label1, fileName);
        LoadInto(image2, label2, fileName);
    } else {
        for (QLabel* label : {label1, label2})
            if (label)
                label->setText(problem);
    }
    // Fitting comes after loading because it scales the pixmap the label already holds; without a
    // photo it still gives the label its size.
    FitImageToBox(width1, height1, image1);
    FitImageToBox(width2, height2, image2);
}
