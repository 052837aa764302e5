/*
 * Supplies the SQL for the code lists, reads their first columns and attaches them to edits as
 * completions; it also applies the phone options. The lists are suggestions only, so an empty one
 * leaves the edit usable.
 */
#include "records/newmember/NewMemberLookupLists.h"

#include "components/edits/tvnDBPhoneEdit.h"
#include "db/access/NoBDE.h"
#include "platform/data/Field.h"
#include "records/member/OrganizedContractors.h"
#include "records/options/RecordsOptions.h"

#include <QCompleter>
#include <QLineEdit>

namespace NewMemberLists {

QString StateSelect() { return QStringLiteral("select STATE_CODE from STATE order by STATE_CODE"); }

QString JobClassSelect() {
    return QStringLiteral("Select JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION \nfrom JOB_CLASS_CODE\n"
                          "where COALESCE(INACTIVE_CLASS,'F') = 'F'");
}

QString EmployerSelect() {
    // The code must stay the first column, the only one FirstColumn reads. A null INACTIVE_RECORD
    // counts as 'F', so such employers are offered too.
    return QStringLiteral("SELECT EMPLOYER_CODE,EMPLOYER_NAME,INACTIVE_RECORD FROM EMPLOYER\n"
                          "WHERE COALESCE(INACTIVE_RECORD,'F') = 'F'\nORDER BY EMPLOYER_CODE");
}

QString EthnicCodeSelect() { return QStringLiteral("select ETHNIC_CODE, DESCRIPTION from ETHNIC_CODE order by ETHNIC_CODE"); }

QString ContractorAndEmployerSelect() { return OrganizedContractors::ListSelect(); }

QStringList FirstColumn(TDatabase& database, const QString& sql) {
    QStringList values;
    try {
        TQuery rows;
        rows.SetDatabaseName(database.DatabaseName);
        rows.SetSQLText(sql);
        rows.Open();
        // Empty values are skipped. Should reading fail at the third row, the values of the first
        // two are still returned.
        for (rows.First(); !rows.Eof(); rows.Next())
            if (const QString value = rows.Fields()[0]->AsString(); !value.isEmpty())
                values << value;
        rows.Close();
    } catch (const std::exception&) {
        // Without the list the value is typed as it stands.
    }
    return values;
}

void OfferCodes(QLineEdit& edit, TDatabase& database, const QString& sql) {
    auto* completer = new QCompleter(FirstColumn(database, sql), &edit);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setObjectName(edit.objectName() + QStringLiteral("Lookup"));
    // The former completer goes first, so that offering a new list does not pile up completers on
    // the edit; deleting null, when there was none, does nothing.
    delete edit.completer();
    edit.setCompleter(completer);
}

void SetupPhoneEditFromOptions(TtvnDBPhoneMaskEdit& edit) {
    // The option's number is converted directly, so renumbering the modes would change what stored
    // options mean.
    edit.SetAreaCodeMode(TtvnAreaCodeMode(RecordsOptionInt(QStringLiteral("AreaCodeMode"))));
    edit.SetDefaultAreaCode(RecordsOption(QStringLiteral("DefaultAreaCode")));
    edit.SetDialingEnabled(RecordsOptionIsOn(QStringLiteral("DialingEnabled")));
}

}  // namespace NewMemberLists
