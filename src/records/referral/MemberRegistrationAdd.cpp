// Adding, re-registering and the status of the member as an applicant of the out-of-work books.
#include "records/referral/MemberRegistrationRules.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "platform/data/Field.h"
#include "records/options/RecordsOptions.h"

// Counts over all books, so one active registration on any of them is enough.
bool TMemberRegistrationRules::ApplicantIsCurrentlyRegistered(int memberTableID) {
    return SelectOne(database_, QStringLiteral("select count(*) from JOB_REFERRAL_REGISTRATION "
                                               "where MEMBER_TABLE_ID = :MEM and ACTIVE_REGISTRATION = 'T'"),
                     {{QStringLiteral("MEM"), memberTableID}})
               .toInt() > 0;
}

// True means that a row was inserted. An applicant who is already there gives false and keeps the
// present status, so callers can run this each time before they rely on the row.
bool TMemberRegistrationRules::EnsureApplicant(int memberTableID, const QString& status) {
    TTransactionScope scope(database_);
    const QVariant present = SelectOne(database_, QStringLiteral("select 1 from JOB_APPLICANT where MEMBER_TABLE_ID = :MEM"),
                                       {{QStringLiteral("MEM"), memberTableID}});
    if (present.isValid())
        return false;
    // An empty status is passed as a null value instead of an empty string.
    ExecOne(database_, QStringLiteral("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE) values (:MEM, :STATUS)"),
            {{QStringLiteral("MEM"), memberTableID}, {QStringLiteral("STATUS"), status.isEmpty() ? QVariant() : QVariant(status)}});
    scope.Commit();
    return true;
}

// Takes only the notes marked for showing at registration, newest first, parted by carriage
// returns. No such note gives an empty string, which AddRegistration takes as nothing to show.
QString TMemberRegistrationRules::RegistrationNotes(int memberTableID) {
    TQuery notes;
    notes.SetDatabaseName(database_.DatabaseName);
    notes.SetSQLText(QStringLiteral("Select APPLICANT_NOTE from Applicant_Note A where A.MEMBER_TABLE_ID = :MEMBER_TABLE_ID "
                                    "and (COALESCE(A.SHOW_AT_REGISTRATION,'F') = 'T') ORDER BY NOTE_DATE DESC"));
    notes.ParamByName(QStringLiteral("MEMBER_TABLE_ID")).SetAsInteger(memberTableID);
    notes.Open();
    QStringList texts;
    for (notes.First(); !notes.Eof(); notes.Next())
        texts << notes.Fields()[0]->AsString();
    notes.Close();
    return texts.join(u'\r');
}

// The checks run in a fixed order: active registration, applicant row, status, notes, and then the
// registration dialog. EnsureApplicant commits on its own, so an applicant row it made stays even
// if the person stops at a later question.
bool TMemberRegistrationRules::AddRegistration(int memberTableID) {
    if (memberTableID <= 0)
        return false;
    // With multiple registrations allowed, the && skips the count altogether.
    if (!RecordsOptionIsOn(QStringLiteral("AllowMultipleActiveRegistrations")) && ApplicantIsCurrentlyRegistered(memberTableID)) {
        host_.Tell(QStringLiteral("Applicant is already registered to an Out-Of-Work book.  Only one active registration "
                                  "per member is allowed."),
                   mtError);
        return false;
    }
    // Must come before the status is read: a new applicant gets UNEMPLOYED here and so passes the
    // status question below without being asked.
    EnsureApplicant(memberTableID, QStringLiteral("UNEMPLOYED"));
    QString status = SelectOne(database_, QStringLiteral("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = :MEM"),
                               {{QStringLiteral("MEM"), memberTableID}})
                         .toString();
    // The word serves only the comparison and the message and is not stored. An applicant without
    // a status is therefore asked about as "BLANK".
    if (status.isEmpty())
        status = QStringLiteral("BLANK");
    if (status != QLatin1String("UNEMPLOYED") &&
        !host_.Ask(QStringLiteral("Applicant status is ") + status + QStringLiteral(",  ") + QStringLiteral("Continue anyway?"),
                   mtWarning))
        return false;
    const QString notes = RegistrationNotes(memberTableID);
    // The name is looked up only when there is a note to show, and a missing member row leaves it
    // empty. The message informs and does not stop the registration.
    if (!notes.isEmpty()) {
        TQuery name;
        name.SetDatabaseName(database_.DatabaseName);
        name.SetSQLText(QStringLiteral("select LAST_NAME, FIRST_NAME, MI from MEMBER where MEMBER_TABLE_ID = :MEM"));
        name.ParamByName(QStringLiteral("MEM")).SetAsInteger(memberTableID);
        name.Open();
        const QString fullName = name.IsEmpty() ? QString()
                                                : name.Fields()[0]->AsString() + QStringLiteral(", ") +
                                                      name.Fields()[1]->AsString() + u' ' + name.Fields()[2]->AsString();
        name.Close();
        host_.Tell(QStringLiteral("Note(s) for Applicant: ") + fullName + QStringLiteral("\r\r") + notes, mtWarning);
    }
    return host_.RegisterApplicant(memberTableID);
}

// Asks for the opposite of AddRegistration: here an active registration must exist. One on any
// book will do, and the host dialog gets only the member.
bool TMemberRegistrationRules::Reregister(int memberTableID) {
    if (memberTableID <= 0)
        return false;
    if (!ApplicantIsCurrentlyRegistered(memberTableID)) {
        host_.Tell(QStringLiteral("Applicant is not currently registered to any books."), mtError);
        return false;
    }
    return host_.ReregisterApplicant(memberTableID);
}

bool TMemberRegistrationRules::ChangeStatus(int memberTableID) {
    if (memberTableID <= 0)
        return false;
    // The empty status gives a new applicant no status at all, unlike AddRegistration, since the
    // dialog that follows is there to choose one. The row stays even if that dialog is cancelled.
    EnsureApplicant(memberTableID, QString());
    return host_.ChangeApplicantStatus(memberTableID);
}

// --- qualified books ---------------------------------------------------------------------------------

std::vector<TBookChoice> TMemberRegistrationRules::BooksToQualify(int memberTableID) {
    // Offers the books whose name is not inactive and whose priority number is not 0. The member's
    // own books are left out by name alone: someone qualified for book A with number 1 is not
    // offered A with number 2 either. The sort order is also the order of the indexes that
    // AddQualifiedBook gets back.
    TQuery books;
    books.SetDatabaseName(database_.DatabaseName);
    books.SetSQLText(QStringLiteral(
        "select B.BOOK_NAME, B.BOOK_PRIORITY_NUMBER, coalesce(N.FLAGS, 0) from BOOK B join BOOK_NAME N on N.BOOK_NAME = B.BOOK_NAME "
        "where coalesce(N.INACTIVE_RECORD, 'F') <> 'T' and B.BOOK_PRIORITY_NUMBER <> 0 and not exists (select 1 from "
        "QUALIFIED_BOOKS Q where Q.MEMBER_TABLE_ID = :MEM and Q.BOOK_NAME = B.BOOK_NAME) order by B.BOOK_NAME, B.BOOK_PRIORITY_NUMBER"));
    books.ParamByName(QStringLiteral("MEM")).SetAsInteger(memberTableID);
    books.Open();
    std::vector<TBookChoice> choices;
    for (books.First(); !books.Eof(); books.Next())
        choices.push_back({books.Fields()[0]->AsString(), books.Fields()[1]->AsInteger(), books.Fields()[2]->AsInteger()});
    books.Close();
    return choices;
}

bool TMemberRegistrationRules::LocalConfirmQualBookOK(const QString&, int, int) { return true; }

bool TMemberRegistrationRules::AddQualifiedBook(int memberTableID) {
    if (memberTableID <= 0)
        return false;
    const std::vector<TBookChoice> books = BooksToQualify(memberTableID);
    if (books.empty()) {
        host_.Tell(QStringLiteral("No more Books available to be added."), mtInformation);
        return false;
    }
    int chosen = -1;
    // The index comes from the dialog and is checked against the list before use; with 3 books,
    // only 0 to 2 pass. The starting value -1 means that nothing was chosen.
    if (!host_.ChooseQualifiedBook(books, chosen) || chosen < 0 || chosen >= int(books.size()))
        return false;
    // A reference into `books`, so that list has to stay unchanged until the insert is done.
    const TBookChoice& book = books[size_t(chosen)];
    if (!LocalConfirmQualBookOK(book.BookName, book.BookPriorityNumber, book.Flags))
        return false;
    ExecOne(database_, QStringLiteral("insert into QUALIFIED_BOOKS (MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER) values (:MEM, :BOOK, :NUM)"),
            {{QStringLiteral("MEM"), memberTableID}, {QStringLiteral("BOOK"), book.BookName},
             {QStringLiteral("NUM"), book.BookPriorityNumber}});
    return true;
}

// The check for an active registration goes by book name only, while the delete also needs the
// priority number. An active registration on book A therefore blocks removing A with any number.
bool TMemberRegistrationRules::DeleteQualifiedBook(int memberTableID, const QString& bookName, int bookPriorityNumber) {
    // The check and the delete in one transaction, so that what was checked is what is deleted.
    TTransactionScope scope(database_);
    const int active = SelectOne(database_, QStringLiteral("select count(*) from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = :MEM "
                                                           "and BOOK_NAME = :BOOK and ACTIVE_REGISTRATION = 'T'"),
                                 {{QStringLiteral("MEM"), memberTableID}, {QStringLiteral("BOOK"), bookName}})
                           .toInt();
    if (active > 0) {
        // The transaction is ended before the message, so that it does not stay open while the
        // person reads.
        scope.Rollback();
        host_.Tell(QStringLiteral("The registration you are deleting is active, and should be de-activated before deleting "
                                  "the qualification."),
                   mtInformation);
        return false;
    }
    ExecOne(database_, QStringLiteral("delete from QUALIFIED_BOOKS where MEMBER_TABLE_ID = :MEM and BOOK_NAME = :BOOK "
                                      "and BOOK_PRIORITY_NUMBER = :NUM"),
            {{QStringLiteral("MEM"), memberTableID}, {QStringLiteral("BOOK"), bookName}, {QStringLiteral("NUM"), bookPriorityNumber}});
    scope.Commit();
    return true;
}
