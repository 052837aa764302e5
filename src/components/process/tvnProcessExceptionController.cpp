/*
 * Runs the exception tests of a batch process and collects what they find as rows of an in-memory
 * data set, made when the first row is added. The controller's Execute runs the tests in Index
 * order, while an item's own methods run just that one. Both end in AddException, which adds the
 * description of the source record. An ordinary error in a test handler becomes a row of its own,
 * but EAbort passes through to the caller. InitializeSourceDataset has to run before the record
 * descriptions can name the member.
 */
#include "components/process/tvnProcessExceptionController.h"

#include "platform/data/DatabaseError.h"

#include <stdexcept>

namespace {

constexpr int kUnexpectedCode = 999;

// A field that the source does not have reads as empty text.
QString FieldText(TField* field) { return field ? field->AsString().trimmed() : QString(); }

}  // namespace

TtvnProcessException::TtvnProcessException(QObject* owner) : TtvnCustomIndexedSheepComponent(owner) {}

// Null when the item has no shepherd or one of another class; the callers check for that.
TtvnProcessExceptionController* TtvnProcessException::Controller() const {
    return qobject_cast<TtvnProcessExceptionController*>(Shepherd());
}

bool TtvnProcessException::Execute(const QString& additionalInfo) {
    TtvnProcessExceptionController* controller = Controller();
    QString added = additionalInfo;
    try {
        // Runs before the row is added because the handler may change the added text that goes
        // into it.
        if (OnExecute)
            OnExecute(this, added);
        if (controller)
            controller->AddException(controller->MemberTableID, ExceptionCode, ExceptionType, UserMessage, added);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        if (controller)
            controller->AddUnexpectedError(ExceptionMessage(e));
        return false;
    }
}

bool TtvnProcessException::ExecuteWithTest() {
    TtvnProcessExceptionController* controller = Controller();
    if (!OnTest || !controller)
        return true;
    bool canContinueTesting = true, canContinueProcessing = true, create = false;
    QString added;
    try {
        OnTest(this, canContinueTesting, canContinueProcessing, create, added);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // A test that raises is recorded and counts as one that lets testing go on.
        controller->AddUnexpectedError(ExceptionMessage(e));
        return true;
    }
    // The row is added before Abort, which leaves the method by raising EAbort.
    if (create)
        controller->AddException(controller->MemberTableID, ExceptionCode, ExceptionType, UserMessage, added);
    if (!canContinueProcessing)
        Abort();
    return canContinueTesting;
}

TtvnProcessExceptionController::TtvnProcessExceptionController(QObject* owner)
    : TtvnCustomIndexedComponentShepherd(owner) {}

TtvnProcessExceptionController::~TtvnProcessExceptionController() = default;

// The text sizes 35, 100 and 254 match the cuts in AddException, and the column order matches its
// value list; change them together.
void TtvnProcessExceptionController::CreateExceptionDataset() {
    auto ds = std::make_unique<TClientDataSet>();
    ds->SetName(QStringLiteral("ExceptionDataset"));
    auto& d = ds->FieldDefs();
    d.Add(QStringLiteral("Member_Table_ID"), TFieldType::ftInteger);
    d.Add(QStringLiteral("Exception_Number"), TFieldType::ftInteger);
    d.Add(QStringLiteral("Exception_Code"), TFieldType::ftInteger);
    d.Add(QStringLiteral("Exception_Type"), TFieldType::ftString, 35);
    d.Add(QStringLiteral("Exception_Description"), TFieldType::ftString, 100);
    d.Add(QStringLiteral("Exception_Details"), TFieldType::ftString, 254);
    d.Add(QStringLiteral("Record_Description"), TFieldType::ftString, 254);
    ds->CreateDataSet();
    // Kept only once it is complete, so an error while it is being made leaves dataset_ empty and
    // the next AddException tries again.
    dataset_ = std::move(ds);
}

// Missing columns give null and are left out of the description. Call it again whenever the source
// data set is replaced or its fields are rebuilt, because the pointers belong to it.
void TtvnProcessExceptionController::InitializeSourceDataset() {
    TDataSet* source = SourceDataset();
    lastNameField_ = source ? source->FindField(QStringLiteral("Last_Name")) : nullptr;
    firstNameField_ = source ? source->FindField(QStringLiteral("First_Name")) : nullptr;
    miField_ = source ? source->FindField(QStringLiteral("MI")) : nullptr;
    suffixField_ = source ? source->FindField(QStringLiteral("Name_Suffix")) : nullptr;
    memberIdField_ = source ? source->FindField(QStringLiteral("Member_ID")) : nullptr;
}

QString TtvnProcessExceptionController::RecordDescription() {
    QString text;
    // The field references are good only while the source is the data set they came from.
    if (SourceDataset() && SourceDataset()->Active()) {
        if (lastNameField_)
            text = FieldText(lastNameField_);
        // Trimming removes the blank that an empty suffix would leave. Doe, Jr, Ann, B and 17
        // build up to "Doe Jr, Ann B (17)"; without a suffix it is "Doe, Ann B (17)".
        if (suffixField_)
            text = (text + u' ' + FieldText(suffixField_)).trimmed();
        if (firstNameField_)
            text += QStringLiteral(", ") + FieldText(firstNameField_);
        if (miField_)
            text = (text + u' ' + FieldText(miField_)).trimmed();
        if (memberIdField_)
            text += QStringLiteral(" (") + FieldText(memberIdField_) + u')';
    }
    // The handler gets the text built so far and may extend or replace it; with no open source it
    // starts from empty text.
    if (OnGetSourceRecordDescription)
        OnGetSourceRecordDescription(text);
    return text;
}

void TtvnProcessExceptionController::AddException(int mtid, int exceptionCode, const QString& exceptionType,
                                                  const QString& userMessage, const QString& addedMessage) {
    if (!dataset_)
        CreateExceptionDataset();
    const QString description = RecordDescription();
    // The number is raised before use, so the first exception after Execute starts is 1. Execute
    // resets ExceptionNumber but not ExceptionCount, which goes on across records.
    dataset_->AppendRecord({mtid, ++ExceptionNumber, exceptionCode, exceptionType.left(35), userMessage.left(100),
                            addedMessage.left(254), description.left(254)});
    ++ExceptionCount;
}

void TtvnProcessExceptionController::AddUnexpectedError(const QString& message) {
    AddException(MemberTableID, kUnexpectedCode, QStringLiteral("Unexpected error"),
                 QStringLiteral("An unexpected error ocurred during the exception process."), message);
}

bool TtvnProcessExceptionController::Execute() {
    ExceptionNumber = 0;
    for (TtvnProcessException* item : SheepInOrder<TtvnProcessException>()) {
        if (!item->OnTest)
            continue;
        // Set afresh for each item, so a handler that changes nothing creates no exception and
        // stops nothing.
        bool canContinueTesting = true, canContinueProcessing = true, create = false;
        QString added;
        try {
            item->OnTest(item, canContinueTesting, canContinueProcessing, create, added);
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            AddUnexpectedError(ExceptionMessage(e));
            // Goes straight to the next test, so a row for an unexpected error does not end the
            // loop in SingleExceptionMode.
            continue;
        }
        if (create)
            AddException(MemberTableID, item->ExceptionCode, item->ExceptionType, item->UserMessage, added);
        if (!canContinueTesting)
            return true;
        if (!canContinueProcessing)
            Abort();
        if (create && SingleExceptionMode)
            break;
    }
    return true;
}

void TtvnProcessExceptionController::PrepareExceptionLookup() {
    // Filled aside, so a duplicate leaves the existing lookup untouched. Two items with an empty
    // ExceptionType count as duplicates too.
    std::map<QString, TtvnProcessException*> byType;
    for (TtvnProcessException* item : SheepInOrder<TtvnProcessException>())
        if (!byType.emplace(item->ExceptionType, item).second)
            throw std::runtime_error("Duplicates not allowed");
    byType_ = std::move(byType);
    lookupPrepared_ = true;
}

void TtvnProcessExceptionController::ClearExceptionLookup() {
    byType_.clear();
    lookupPrepared_ = false;
}

// Builds the lookup on the first call and then keeps it, so ClearExceptionLookup must run after
// items are added, freed or given another type. An unknown type gives null.
TtvnProcessException* TtvnProcessExceptionController::GetExceptionByType(const QString& exceptionType) {
    if (!lookupPrepared_)
        PrepareExceptionLookup();
    auto it = byType_.find(exceptionType);
    return it == byType_.end() ? nullptr : it->second;
}

void TtvnProcessExceptionController::Display() {
    if (OnDisplay)
        OnDisplay(this);
}
