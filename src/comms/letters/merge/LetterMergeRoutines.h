#pragma once
// The routines other screens print a letter for their record with; all work on the global merge
// form, which the caller has had the main window create.
#include "comms/CommsExport.h"
#include "comms/letters/merge/MergeProcess.h"

#include <QString>

// The global merge form; raises EMergeError when the main window has none.
OSTRIVO_COMMS_EXPORT TMergeProcessForm& GlobalMergeForm();

// "Letter Choices" on the letters of the type, then the chosen letter merged for the one record.
// `saveSuffix` ends the name the merged document would be kept under in the record's documents.
OSTRIVO_COMMS_EXPORT void ChooseAndMergeLetter(TMergeProcessForm& form, const QString& typeCode,
                                               const QString& whereCondition, bool offerSaveToDocuments = false,
                                               const QString& saveSuffix = QString(), bool defaultSaveToDocuments = false);
// "Letter Choices" on the letters of either type; nothing is merged.
OSTRIVO_COMMS_EXPORT void ChooseMergeLetter(TMergeProcessForm& form, const QString& typeCode,
                                            const QString& additionalTypeCode);
OSTRIVO_COMMS_EXPORT void MergeLetter(TMergeProcessForm& form, const QString& autoLetterCode,
                                      const QString& whereCondition, TfmsMergeOptions option, bool allowUserEdit,
                                      bool readReceipt, bool deliveryReceipt);
// The name a merged letter is kept under: Trim(description + " " + suffix) + ".doc".
OSTRIVO_COMMS_EXPORT QString MergedDocumentName(const QString& description, const QString& suffix);

// A new letter document copied from the template: `templateFile` when it exists, else the program's
// blank template. Raises EMergeError "File "…" already exists" for an existing document without
// `overwrite`, and when no template exists. True when the copy was made.
OSTRIVO_COMMS_EXPORT bool CreateDocumentFromTemplate(const QString& documentFile, bool overwrite,
                                                     const QString& templateFile);
// The program's blank letter template: an empty RTF document in the user's data folder, written there
// when first needed.
OSTRIVO_COMMS_EXPORT QString BlankLetterTemplate();
