/*
 * Carries one data row into a PDF form: load the form, work through its fields, save, then open
 * the result if asked. The rules in PdfFieldActions decide what a field gets, and the loop here
 * looks up the column, builds the rule input and applies the actions that come back. The data set
 * is read at its current row and is not moved, so the caller opens and positions it first. Output
 * is written only after the last field, so an exception during filling happens before Save.
 */
#include "comms/letters/pdfforms/PdfFormFill.h"

#include "comms/letters/pdfforms/PDFFieldRules.h"
#include "comms/letters/pdfforms/PdfFormDocument.h"
#include "framework/genutil/GenUtilShell.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QFileInfo>

namespace {

// These names go through the rules even when the row has no such column. The rules then see a null
// value of type ftUnknown and can still decide on an action.
bool RunsWithoutColumn(const QString& name) {
    return name.compare(QStringLiteral("PREVIOUS_MEMBERSHIP"), Qt::CaseInsensitive) == 0 ||
           name.compare(QStringLiteral("PREVIOUS_LU"), Qt::CaseInsensitive) == 0 ||
           name.compare(QStringLiteral("PREVIOUS_STATE"), Qt::CaseInsensitive) == 0;
}

}  // namespace

void TPdfFormFill::FillInFormData(TDataSet& source, const QString& fieldPrefix, const QString& fieldSuffix,
                                  const QString& sourceFile, const QString& outputFile, bool showFinishedForm, bool comb) {
    TPdfFormDocument document;
    try {
        document.Load(sourceFile);
    } catch (const EPdfFormError&) {
        throw EPdfFormError(QStringLiteral("Error: Could not find PDF file at: ") + sourceFile);
    }
    // Upper-cased because the comparison below is with an upper-case file name; the rules get this
    // same form of the name.
    const QString formFile = QFileInfo(sourceFile).fileName().toUpper();
    for (int number = document.FieldCount(); number >= 1; --number) {
        const TPdfFormField field = document.Field(number);
        QString name = PdfColumnName(field.QualifiedName, fieldPrefix, fieldSuffix);
        if (formFile == QStringLiteral("ORVU TRAVEL CARD.PDF") && name.compare(QStringLiteral("PREFIX_2"), Qt::CaseInsensitive) == 0)
            name = QStringLiteral("PREFIX");
        TField* column = source.FindField(name);
        // A missing column leaves the field as the form has it.
        if (!column && !RunsWithoutColumn(name))
            continue;
        // A comb is set before the actions run, and only on a text field that has a column.
        if (column && comb && field.Kind == TPdfFieldKind::Text)
            document.SetComb(number, true);
        TPdfFieldInput input;
        input.Column = name;
        input.Value = column ? column->Value() : QVariant();
        input.Type = column ? column->DataType() : TFieldType::ftUnknown;
        input.FormFile = formFile;
        input.FieldNumber = number;
        input.Digit = PdfFieldDigit(field.QualifiedName);
        input.Kind = field.Kind;
        input.Options = field.Options;
        // Lets a rule look at other columns of the same row; a missing column reads as a null
        // value.
        input.ColumnValue = [&source](const QString& other) {
            TField* f = source.FindField(other);
            return f ? f->Value() : QVariant();
        };
        input.Today = Today;
        input.DefaultAreaCode = DefaultAreaCode;
        // One field can get several actions, applied in the order given. An action that does not
        // suit the field's kind is skipped, such as Text on a check box.
        for (const TPdfFieldAction& action : PdfFieldActions(input)) {
            switch (action.What) {
            case TPdfFieldAction::Leave:
                break;
            case TPdfFieldAction::Text:
                if (field.Kind == TPdfFieldKind::Text)
                    document.SetText(number, action.TextValue);
                break;
            case TPdfFieldAction::Check:
                if (field.Kind == TPdfFieldKind::CheckBox)
                    document.SetChecked(number, action.Checked);
                break;
            case TPdfFieldAction::Radio:
                if (field.Kind == TPdfFieldKind::Radio)
                    document.SetRadio(number, action.RadioOption);
                break;
            case TPdfFieldAction::Unhandled:
                // The column's text; a check box keeps the state its rule gave it.
                if (column && field.Kind == TPdfFieldKind::Text)
                    document.SetText(number, column->AsString());
                break;
            }
        }
    }
    try {
        document.Save(outputFile);
    } catch (const EPdfFormError& e) {
        // Only a failure to create the file gets the friendlier message; other save errors go on
        // unchanged.
        if (e.Message().contains(QStringLiteral("Could not create file")))
            throw EPdfFormError(QStringLiteral("Error writing file. If your PDF viewer is open please close it and try again."));
        throw;
    }
    if (showFinishedForm) {
        if (OpenDocument)
            OpenDocument(outputFile);
        else
            ShellRunDocumentAction(outputFile, QString(), QString());
    }
}
