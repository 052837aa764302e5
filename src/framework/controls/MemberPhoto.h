#pragma once
// The member's photo taken from the member's documents: the photo file is the documents row of type
// "MEMBER PHOTO", and loading it fills up to two picture labels with their caption labels showing
// any problem instead.
#include "framework/FrameworkExport.h"

#include <QString>

class QLabel;
class TDataSet;

// What the photo routines need of the documents panel of the member screens.
class OSTRIVO_FRAMEWORK_EXPORT TMemberDocumentsPanel {
public:
    virtual ~TMemberDocumentsPanel() = default;
    virtual bool Active() const = 0;
    // The panel's documents (DOCUMENT_TYPE_CODE, DOCUMENT_PATH, FILE_NAME), null when none.
    virtual TDataSet* DocumentsDataSet() const = 0;
};

// Sizes the picture label to the box; a picture larger than the box is shrunk in proportion to fit
// it, a smaller one keeps its size. A label without a picture is only sized.
OSTRIVO_FRAMEWORK_EXPORT void FitImageToBox(int boxWidth, int boxHeight, QLabel* image);

// Finds the photo file of the panel's member. Both outputs start empty; on a problem `problem` tells
// it and `fileName` stays empty.
OSTRIVO_FRAMEWORK_EXPORT void FindMemberPhotoFile(const TMemberDocumentsPanel* panel, QString& problem, QString& fileName);

// Shows the member's photo in both pictures (each argument may be null): the labels show the problem
// or a picture's loading error instead; nothing is raised.
OSTRIVO_FRAMEWORK_EXPORT void LoadMemberPhoto(QLabel* image1, QLabel* image2, QLabel* label1, QLabel* label2,
                     const TMemberDocumentsPanel* panel, int width1, int height1, int width2, int height2);
