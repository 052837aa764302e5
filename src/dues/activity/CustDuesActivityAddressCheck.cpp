// The member's address after each save: verified through the address corrector and the member's
// political districts and county refreshed from it. Division rows are written at once; a county or
// FIPS change stays a pending change of the member row, which the next save writes.
#include "components/assistants/HeldApply.h"
#include "db/access/TransactionScope.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <algorithm>
#include <utility>

using namespace dues;

namespace {

const QString kUsa = QStringLiteral("USA");

// Tells a numeric county code from a county name; empty text counts as neither, so a blank county
// is not taken for a code.
bool AllDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

// A column the data set lacks reads the same as a blank one, so callers need no separate test for
// it.
QString Text(TDataSet& dataSet, const QString& name) {
    TField* field = dataSet.FindField(name);
    return field ? field->AsString().trimmed() : QString();
}

}  // namespace

void TCustDuesActivityDataForm::SetDivisionDataset(TClientDataSet* value) { FDivisionDataset = value; }

// Dereferences FDivisionDataset at once, so callers test it for null first.
void TCustDuesActivityDataForm::OpenDivisionDataset() {
    TClientDataSet& divisions = *FDivisionDataset;
    // The module's own set is read for the transaction's member.
    if (auto* sql = dynamic_cast<TtvnBatchSQLDataset*>(&divisions)) {
        if (TParam* key = sql->QueryParams().FindParam(QStringLiteral("MEMBER_TABLE_ID"))) {
            const QVariant member = F(MemberBDS, "MEMBER_TABLE_ID")->Value();
            // A set left open for another member must be fetched again: with the parameter at 17
            // and the member row at 42, the key becomes 42 and the set is reopened. An open set
            // already keyed to 42 is left alone, pending changes included.
            if (!divisions.Active() || key->Value() != member) {
                key->SetValue(member);
                ReopenDataset(divisions);
                return;
            }
        }
    }
    if (!divisions.Active())
        divisions.Open();
}

void TCustDuesActivityDataForm::VerifyAddress() {
    IDuesAddressCorrector* corrector = AddressCorrector;
    if (!corrector || !corrector->Active() || !MemberBDS.Active() || MemberBDS.IsEmpty())
        return;
    const int addressMode = corrector->AddressMode();
    // Read once, before the verification runs, because the division step below decides by the same
    // answer.
    const bool changed = corrector->DatasetAddressIsChanged();
    // Mode 0 verifies when the address changed or was never verified; mode 1 only when it changed;
    // other modes do not verify.
    if (corrector->AddressEnabled() && corrector->AddressOption() &&
        ((addressMode == 0 && (changed || !corrector->AddressVerifiedOnce())) || (addressMode == 1 && changed))) {
        const int code = corrector->VerifyDatasetAddress();
        Tell(TDuesNote::Information, corrector->GetReturnDescription(code));
        corrector->SetAddressVerifiedOnce();
    }
    const int divisionMode = corrector->DivisionMode();
    // Mode 0 refreshes on each call, mode 1 only after a changed address. The county and FIPS
    // lookup is reached through UpdateDivisions, so returning here skips it too.
    if (!corrector->DivisionEnabled() || !FDivisionDataset || !(divisionMode == 0 || (divisionMode == 1 && changed)))
        return;
    OpenDivisionDataset();
    // Without the Google API the districts depend on PLUS_4; when that is blank, the loaded
    // division rows are removed instead of being looked up.
    if (corrector->GetUseGoogleAPI() || !Text(MemberBDS, QStringLiteral("PLUS_4")).isEmpty())
        UpdateDivisions(QString());
    else
        DeleteDivisions();
    if (auto* sql = dynamic_cast<TtvnBatchSQLDataset*>(FDivisionDataset); sql && sql->Active()) {
        sql->CheckBrowseMode();
        // Declared outside the scope so that it outlives the commit: Accept runs only once the
        // rows are committed, and an exception from Write or Commit bypasses it.
        THeldApply written;
        {
            TTransactionScope scope(UpdateConnection());
            written.Write(*sql);
            scope.Commit();
        }
        written.Accept();
        ReopenDataset(*sql);
    }
}

void TCustDuesActivityDataForm::UpdateDivisions(const QString& warningLabel) {
    if (!FDivisionDataset)
        return;
    // A batch set goes through OpenDivisionDataset even when open, since its key must match the
    // current member; any other open set is simply reopened.
    if (!FDivisionDataset->Active() || dynamic_cast<TtvnBatchSQLDataset*>(FDivisionDataset))
        OpenDivisionDataset();
    else
        ReopenDataset(*FDivisionDataset);
    LookupMemberDivisions(warningLabel);
    AfterLookupDivisions(warningLabel);
}

void TCustDuesActivityDataForm::DeleteDivisions() {
    if (!FDivisionDataset)
        return;
    OpenDivisionDataset();
    // Removes every row the set shows, whatever its type or country, so the key set by
    // OpenDivisionDataset is what limits this to one member.
    while (!FDivisionDataset->IsEmpty()) {
        FDivisionDataset->First();
        FDivisionDataset->Delete();
    }
}

void TCustDuesActivityDataForm::LookupMemberDivisions(const QString& /*warningLabel*/) {
    IDuesAddressCorrector* corrector = AddressCorrector;
    if (!corrector || !FDivisionDataset)
        return;
    const QString state = Text(MemberBDS, corrector->StateFieldName());
    const QString plus4 = Text(MemberBDS, QStringLiteral("PLUS_4"));
    QString zip = Text(MemberBDS, QStringLiteral("ZIP"));
    // ZIP 12345 with PLUS_4 6789 is looked up as 12345-6789; a ZIP of any other length is passed
    // on as it stands.
    if (zip.size() == 5 && !plus4.isEmpty())
        zip += u'-' + plus4;
    // The letter is what the corrector understands; the paired code is what goes into
    // DIVISION_TYPE_CODE.
    const std::pair<QString, QString> kinds[] = {{QStringLiteral("C"), DistrictCodeCongress},
                                                  {QStringLiteral("H"), DistrictCodeHouse},
                                                  {QStringLiteral("S"), DistrictCodeSenate}};
    for (const auto& [letter, typeCode] : kinds)
        if (corrector->DistrictOption(letter))
            StoreDistrict(typeCode, corrector->GetDistrictFromDatasetZip(letter, zip), state);
    if (!corrector->DistrictOption(QStringLiteral("F")))
        return;
    QString county = corrector->GetCounty().trimmed();
    QString fips;
    // The corrector may answer with digits instead of a name: 001 is kept as the FIPS value and
    // translated to a county name. With a name, fips stays empty and the FIPS field is cleared
    // below.
    if (AllDigits(county)) {
        fips = county;
        county = corrector->CountyFromFips(fips, state);
    }
    if (county.isEmpty() && corrector->UseCountyLookupFromZip())
        county = corrector->CountyFromZip(zip);
    // Compares before editing, so an unchanged value does not put the member row into edit.
    auto store = [this](const char* name, const QString& value) {
        TField* field = MemberBDS.FindField(QString::fromLatin1(name));
        if (!field || field->AsString() == value)
            return;
        VerifyEdit(MemberBDS);
        if (value.isEmpty())
            field->Clear();
        else
            field->SetAsString(value);
    };
    // Both fields share one edit and one post: if storing FIPS throws, the cancel also drops the
    // new COUNTY, and the caller gets the exception.
    try {
        store("COUNTY", county);
        store("FIPS", fips);
        if (MemberBDS.IsEditing())
            MemberBDS.Post();
    } catch (...) {
        if (MemberBDS.IsEditing())
            MemberBDS.Cancel();
        throw;
    }
}

void TCustDuesActivityDataForm::StoreDistrict(const QString& typeCode, const QString& district, const QString& state) {
    TClientDataSet& divisions = *FDivisionDataset;
    const QVariant member = F(MemberBDS, "MEMBER_TABLE_ID")->Value();
    if (district.isEmpty()) {
        // The state is not part of this key, so a row stored under an earlier state is found as
        // well.
        if (AddressCorrector->DeleteDivisionIfNoMatch() &&
            divisions.Locate(QStringLiteral("MEMBER_TABLE_ID;COUNTRY_CODE;DIVISION_TYPE_CODE"),
                             QVariantList{member, kUsa, typeCode}))
            divisions.Delete();
        return;
    }
    try {
        // Here the state is part of the key: a district in a new state gets its own row instead of
        // overwriting the one held for another state.
        if (divisions.Locate(QStringLiteral("MEMBER_TABLE_ID;COUNTRY_CODE;STATE_CODE;DIVISION_TYPE_CODE"),
                             QVariantList{member, kUsa, state, typeCode})) {
            // An equal code leaves the row unedited, so no pending change arises.
            if (F(divisions, "DIVISION_CODE")->AsString() == district)
                return;
            divisions.Edit();
        } else {
            divisions.Append();
            F(divisions, "MEMBER_TABLE_ID")->SetValue(member);
            F(divisions, "COUNTRY_CODE")->SetAsString(kUsa);
            F(divisions, "STATE_CODE")->SetAsString(state);
            F(divisions, "DIVISION_TYPE_CODE")->SetAsString(typeCode);
        }
        F(divisions, "DIVISION_CODE")->SetAsString(district);
        divisions.Post();
    } catch (...) {
        if (divisions.IsEditing())
            divisions.Cancel();
        throw;
    }
}

void TCustDuesActivityDataForm::CheckAddressAfterSave() {
    if (!AddressCorrector || !AddressCorrector->Active())
        return;
    // The transaction is written and the cache holds it as saved. A failing check must not take the
    // cache back while the rows stay written: what the check changed is dropped and it is told.
    const int memberMark = MemberBDS.Active() ? MemberBDS.SavePoint() : -1;
    TClientDataSet* divisions = FDivisionDataset;
    // A mark of -1 records that the set was closed when the check began.
    const int divisionMark = divisions && divisions->Active() ? divisions->SavePoint() : -1;
    try {
        VerifyAddress();
    } catch (const std::exception& e) {
        // An error while undoing is swallowed so that the first failure still gets logged and
        // told.
        try {
            if (MemberBDS.Active()) {
                if (MemberBDS.IsEditing())
                    MemberBDS.Cancel();
                // The change log may have become shorter during the check, so the lower position
                // is used: mark 5 with the log now at 8 goes back to 5, with the log at 3 it stays
                // at 3.
                if (memberMark >= 0)
                    MemberBDS.SetSavePoint(std::min(memberMark, MemberBDS.SavePoint()));
            }
            if (divisions && divisions->Active()) {
                if (divisions->IsEditing())
                    divisions->Cancel();
                // Without a mark the set was opened by the check itself, so all its pending
                // changes are dropped.
                if (divisionMark >= 0)
                    divisions->SetSavePoint(std::min(divisionMark, divisions->SavePoint()));
                else
                    divisions->CancelUpdates();
            }
        } catch (...) {
        }
        // An EAbort ends the check without a message, but only after the changes were undone.
        if (dynamic_cast<const EAbort*>(&e))
            return;
        const QString message = ExceptionMessage(e);
        Log(QStringLiteral("Address check after the save failed: ") + message);
        Tell(TDuesNote::Warning,
             QStringLiteral("The transaction was saved, but the member's address could not be checked: ") + message);
    }
}
