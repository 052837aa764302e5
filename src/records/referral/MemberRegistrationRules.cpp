/*
 * Reads a registration and changes its strikes, active state, date and number, with activity
 * records written in the same transaction as the change. Strike does the asking and gathers the
 * answers as flags; WriteStrike then locks the row, checks that it still matches what the person
 * saw, and writes. The editor's path is shorter: MayReactivateInEditor answers whether a
 * re-activation may be offered, and EditRegistration compares the edited values with the stored
 * row and writes only the differences. Both paths start from the snapshot that ReadRegistration
 * returns.
 */
#include "records/referral/MemberRegistrationRules.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "records/options/RecordsOptions.h"
#include "shell/factories/WriterTables.h"
#include "shell/referral/RegistrationServices.h"

namespace {

const QString kStrikeChanged = QStringLiteral(
    "The strikes of this registration were changed at another workstation.  Nothing was changed, please try again.");

// The moment as a day number with the time of day as its fraction (days since 30 December 1899).
double DayNumber(const QDateTime& moment) {
    // Noon on 1 January 1900 gives 2.5: two whole days, and 43200000 of the day's 86400000
    // milliseconds. A later moment gives a larger number, which is what lets EditRegistration
    // store it as a sort value.
    const QDate zero(1899, 12, 30);
    return double(zero.daysTo(moment.date())) + double(moment.time().msecsSinceStartOfDay()) / 86400000.0;
}

// The later activities of one operation sort after the first: a hundred-thousandth of a day later.
QDateTime JustAfter(const QDateTime& moment) { return moment.addMSecs(864); }

QString ActionWord(TStrikeAction action) {
    switch (action) {
    case TStrikeAction::Add: return QStringLiteral("add");
    case TStrikeAction::Remove: return QStringLiteral("remove");
    case TStrikeAction::RemoveAll: return QStringLiteral("remove all");
    }
    // Reached only by a value outside the three enumerators.
    return {};
}

// A registration without penalties sums to null, which reads as 0. REMOVE entries carry negative
// values, so the plain sum is the current number of strikes.
int PenaltySum(TDatabase& db, int reg) {
    return SelectOne(db, QStringLiteral("select sum(PENALTY_VALUE) from REGISTRATION_PENALTY where REGISTRATION_TABLE_ID = :REG"),
                     {{QStringLiteral("REG"), reg}})
        .toInt();
}

}  // namespace

// Book A with priority number 2 reads "A (2)".
QString TRegistrationRow::BookTitle() const {
    return BookName + QStringLiteral(" (") + QString::number(BookPriorityNumber) + QStringLiteral(")");
}

TMemberRegistrationRules::TMemberRegistrationRules(TDatabase& database, TRegistrationServices& services,
                                                   IReferralHost& host)
    : database_(database), services_(services), host_(host) {}

// Returns a copy that does not follow later changes, which is why WriteStrike reads again under
// its lock. The fields are taken by position and must stay in step with the select list.
std::optional<TRegistrationRow> TMemberRegistrationRules::ReadRegistration(TDatabase& database, int registrationTableID) {
    TQuery query;
    query.SetDatabaseName(database.DatabaseName);
    query.SetSQLText(QStringLiteral(
        "select REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER, ACTIVE_REGISTRATION, "
        "REGISTRATION_DATE, REGISTRATION_NUMBER, CHECKMARK_TOTAL from JOB_REFERRAL_REGISTRATION "
        "where REGISTRATION_TABLE_ID = :REG"));
    query.ParamByName(QStringLiteral("REG")).SetAsInteger(registrationTableID);
    query.Open();
    if (query.IsEmpty())
        return std::nullopt;
    TRegistrationRow row;
    row.RegistrationTableID = query.Fields()[0]->AsInteger();
    row.MemberTableID = query.Fields()[1]->AsInteger();
    row.BookName = query.Fields()[2]->AsString();
    row.BookPriorityNumber = query.Fields()[3]->AsInteger();
    row.Active = query.Fields()[4]->AsString();
    // A missing date becomes an invalid QDateTime; EditRegistration then takes any valid date as a
    // change.
    row.RegistrationDate = query.Fields()[5]->IsNull() ? QDateTime() : query.Fields()[5]->AsDateTime();
    row.RegistrationNumber = query.Fields()[6]->AsInteger();
    row.CheckmarkTotal = query.Fields()[7]->AsInteger();
    query.Close();
    return row;
}

// --- strikes ----------------------------------------------------------------------------------------

bool TMemberRegistrationRules::Strike(int registrationTableID) {
    // The row's Active value and the total read here are what the person decides on, and both are
    // handed to WriteStrike to be compared with the stored state.
    const std::optional<TRegistrationRow> reg = ReadRegistration(database_, registrationTableID);
    if (!reg)
        return false;
    const QString term = StrikeTerm();
    const int total = services_.GetPenaltySum(reg->RegistrationTableID, true);
    const int today = services_.GetPenaltySumToday(reg->RegistrationTableID);
    // Asked before the strike dialog and without regard to the action, which is not known yet.
    // With the option off, a strike given today raises no question.
    if (RecordsOptionIsOn(QStringLiteral("MaxOneBatchStrikePerRegPerDay")) && today >= 1 &&
        !host_.Ask(QStringLiteral("This individual has received at least one strike already today, continue anyway?"),
                   mtWarning))
        return false;
    TStrikeChoice choice;
    if (!host_.ChooseStrike(total, choice))
        return false;

    // The highest total a registration may have and still be active: reaching it is allowed, and
    // going past it is not.
    const int limit = RecordsOptionInt(QStringLiteral("Max_Number_Rejections"));
    // Each flag is set by one action only, so the two are not true together.
    bool deactivate = false;
    bool reactivate = false;
    const QString zeroMessage = QStringLiteral("Cannot remove a ") + term + QStringLiteral(", Total ") + term +
                                QStringLiteral("s") + QStringLiteral(" is 0.");
    switch (choice.Action) {
    case TStrikeAction::Add:
        if (reg->Active == QLatin1String("F")) {
            host_.Tell(QStringLiteral("Cannot add a ") + term + QStringLiteral(" to an inactive registration, re-activate the ") +
                           QStringLiteral("registration first."),
                       mtInformation);
            return false;
        }
        // With a limit of 3, going from 2 to 3 strikes passes, since 3 < 3 is false; going from 3
        // to 4 asks and then drops the registration. Declining leaves everything as it was.
        if (reg->Active == QLatin1String("T") && limit < total + 1) {
            if (!host_.Ask(QStringLiteral("Adding a ") + term + QStringLiteral(" will make this applicant's total ") +
                               QStringLiteral("greater than the maximum allowed.  ") +
                               QStringLiteral("Proceeding will de-activate his registration. Do you want to continue?"),
                           mtConfirmation))
                return false;
            deactivate = true;
        }
        break;
    case TStrikeAction::Remove:
        // Stops a removal at 0, so that the sum does not become negative.
        if (total <= 0) {
            host_.Tell(zeroMessage, mtInformation);
            return false;
        }
        // Mirrors the test for adding. With a limit of 3, an inactive registration going from 5 to
        // 4 strikes stays inactive, while one going from 4 to 3 is offered re-activation. The test
        // looks only at the total and not at why the registration became inactive.
        if (reg->Active == QLatin1String("F") && limit >= total - 1) {
            if (!host_.Ask(QStringLiteral("Removing a ") + term + QStringLiteral(" will make this applicant's ") +
                               QStringLiteral("total less than the maximum allowed.  Proceeding will re-activate his registration. ") +
                               QStringLiteral("Do you want to continue?"),
                           mtConfirmation))
                return false;
            reactivate = true;
        }
        break;
    case TStrikeAction::RemoveAll:
        if (total <= 0) {
            host_.Tell(zeroMessage, mtInformation);
            return false;
        }
        break;
    }
    // The questions about dropping or re-activating already served as the confirmation, so this
    // one is put only when neither was asked.
    if (!deactivate && !reactivate &&
        !host_.Ask(QStringLiteral("This will ") + ActionWord(choice.Action) + QStringLiteral(" a ") + term +
                       QStringLiteral(" for this applicant on Book ") + reg->BookName + QStringLiteral(".  Are you sure?"),
                   mtConfirmation))
        return false;
    // Asked before the writes, so that no transaction waits on a person.
    const bool rollToBottom = deactivate && RecordsOptionIsOn(QStringLiteral("AutoRollRejects")) &&
                              host_.Ask(QStringLiteral("Register applicant to bottom of book?"), mtConfirmation);
    // All answers are in by now; WriteStrike puts no question of its own.
    WriteStrike(*reg, total, choice, deactivate, reactivate, rollToBottom);
    return true;
}

// The order inside matters: lock, read again, compare, write the penalty and the total, and only
// then change the active state. Everything up to the Commit stands or falls together.
void TMemberRegistrationRules::WriteStrike(const TRegistrationRow& reg, int total, const TStrikeChoice& choice,
                                           bool deactivate, bool reactivate, bool rollToBottom) {
    const QString term = StrikeTerm();
    const QString regID = QString::number(reg.RegistrationTableID);
    const QString memberID = QString::number(reg.MemberTableID);
    const TSqlParamValues key{{QStringLiteral("REG"), reg.RegistrationTableID}};

    TTransactionScope scope(database_);
    // The row lock makes a second workstation's strike on this registration wait for this one; what
    // the person decided on must still hold.
    ExecOne(database_, QStringLiteral("update JOB_REFERRAL_REGISTRATION set CHECKMARK_TOTAL = CHECKMARK_TOTAL "
                                      "where REGISTRATION_TABLE_ID = :REG"),
            key);
    const std::optional<TRegistrationRow> now = ReadRegistration(database_, reg.RegistrationTableID);
    // If the person saw 2 strikes and another workstation added one meanwhile, the sum is 3 and
    // nothing is written. The comparison comes after the lock, because before it the sum could
    // still change between check and write. The exception leaves before Commit.
    if (!now || now->Active != reg.Active || PenaltySum(database_, reg.RegistrationTableID) != total)
        throw EDatabaseError(kStrikeChanged);

    // `value` is the penalty entry and `count` the new total, and they have to agree. From 4
    // strikes, adding writes 1 and 5, removing writes -1 and 3, and removing all writes -4 and 0.
    // The defaults here are those for adding.
    int value = 1;
    int count = total + 1;
    QString action = term;
    QString comment = choice.Comment;
    if (choice.Action == TStrikeAction::Remove) {
        value = -1;
        count = total - 1;
        action = QStringLiteral("REMOVE ") + term;
    } else if (choice.Action == TStrikeAction::RemoveAll) {
        value = -total;
        count = 0;
        action = QStringLiteral("REMOVE ") + term;
        // Only an empty comment is replaced, so the person's own words are kept; otherwise the
        // number removed is noted, such as "4 strikes removed".
        if (comment.isEmpty())
            comment = QString::number(total) + QStringLiteral(" strikes removed");
    }
    // One moment for the penalty and the activity, from which the later entries of this strike are
    // also reckoned.
    const QDateTime stamp = NowStamp();
    services_.AddPenalty(memberID, regID, QStringLiteral("REJ"), stamp.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")),
                         comment, QString::number(value));
    // CHECKMARK_TOTAL repeats on the registration what the penalty rows add up to, so it is
    // written in the same transaction as the new penalty.
    ExecOne(database_, QStringLiteral("update JOB_REFERRAL_REGISTRATION set CHECKMARK_TOTAL = :COUNT "
                                      "where REGISTRATION_TABLE_ID = :REG"),
            {{QStringLiteral("COUNT"), count}, {QStringLiteral("REG"), reg.RegistrationTableID}});
    services_.AddRegActivityRecord(regID, memberID, action, QString(), QString(), QStringLiteral("Manual entry"), comment,
                                   stamp);
    // The date and reason of the drop are cleared along with the flag, so that an active
    // registration does not carry them.
    if (reactivate) {
        ExecOne(database_, QStringLiteral("update JOB_REFERRAL_REGISTRATION set ACTIVE_REGISTRATION = 'T', INACTIVE_DATE = NULL, "
                                          "INACTIVE_REASON_CODE = NULL where REGISTRATION_TABLE_ID = :REG"),
                key);
        services_.AddRegActivityRecord(regID, memberID, QStringLiteral("RE-ACTIVATE"), QString(), QString(),
                                       term.toUpper() + QStringLiteral(" REMOVED"), comment, JustAfter(stamp));
    }
    if (deactivate) {
        ExecOne(database_, QStringLiteral("update JOB_REFERRAL_REGISTRATION set ACTIVE_REGISTRATION = 'F', INACTIVE_DATE = :DAY, "
                                          "INACTIVE_REASON_CODE = 'STRIKES' where REGISTRATION_TABLE_ID = :REG"),
                {{QStringLiteral("DAY"), QDate::currentDate()}, {QStringLiteral("REG"), reg.RegistrationTableID}});
        // JustAfter puts this entry 864 milliseconds behind the strike entry, so that a list
        // sorted by time shows the strike before the drop it caused.
        services_.AddRegActivityRecord(regID, memberID, QStringLiteral("DROPPED"), QString(), QString(),
                                       QStringLiteral("EXCEED ") + term.toUpper() + QStringLiteral(" LIMIT"), comment,
                                       JustAfter(stamp));
        // Comes after the update that drops the old registration, so the new one on the same book
        // and priority number is made when the old one is no longer active.
        if (rollToBottom)
            services_.CreateNewReg(reg.BookName, reg.BookPriorityNumber, reg.MemberTableID, QStringLiteral("ROLLED"),
                                   NowStamp(), true, 0, 0, QString(), QDateTime(), 0);
    }
    scope.Commit();
}

// --- the registration editor ------------------------------------------------------------------------

bool TMemberRegistrationRules::MayReactivateInEditor(int registrationTableID) {
    // With multiple registrations allowed there is nothing to check, and the row is not even read.
    if (RecordsOptionIsOn(QStringLiteral("AllowMultipleActiveRegistrations")))
        return true;
    const std::optional<TRegistrationRow> reg = ReadRegistration(database_, registrationTableID);
    // The question matters only for an inactive registration. An active or missing one gives true,
    // and EditRegistration itself returns false for a missing one.
    if (!reg || reg->Active != QLatin1String("F"))
        return true;
    const int active = SelectOne(database_, QStringLiteral("select count(*) from JOB_REFERRAL_REGISTRATION "
                                                           "where MEMBER_TABLE_ID = :MEM and ACTIVE_REGISTRATION = 'T'"),
                                 {{QStringLiteral("MEM"), reg->MemberTableID}})
                           .toInt();
    // This registration is inactive, so it is not in the count; any other active one of the
    // member, on whatever book, gives false.
    return active == 0;
}

// The three changes are found first and written independently, each with its own activity entry,
// so one save can leave up to three entries. True means that at least one field changed; a comment
// alone is stored but gives false.
bool TMemberRegistrationRules::EditRegistration(int registrationTableID, const TRegistrationEdit& edit) {
    const std::optional<TRegistrationRow> old = ReadRegistration(database_, registrationTableID);
    if (!old)
        return false;
    const QString regID = QString::number(old->RegistrationTableID);
    const QString memberID = QString::number(old->MemberTableID);
    const TSqlParamValues key{{QStringLiteral("REG"), old->RegistrationTableID}};
    const bool activeChanged = edit.Active != old->Active;
    // To the second, as the editor shows it; the time zone plays no part in the stored moment.
    const auto naive = [](const QDateTime& moment) { return moment.toString(QStringLiteral("yyyyMMddhhmmss")); };
    // An invalid date from the editor means no change and does not clear the stored one. Moments
    // such as 08:15:30.200 and 08:15:30.900 give the same text and count as equal, so milliseconds
    // that the editor drops do not set off a change.
    const bool dateChanged = edit.RegistrationDate.isValid() && naive(edit.RegistrationDate) != naive(old->RegistrationDate);
    const bool numberChanged = edit.RegistrationNumber != old->RegistrationNumber;

    // Only switching to 'T' needs the qualification, matched here by book name and priority
    // number. A refusal ends the whole edit, so a date or number changed in the same save is not
    // written either.
    if (activeChanged && edit.Active == QLatin1String("T")) {
        const QVariant qualified = SelectOne(
            database_,
            QStringLiteral("select 1 from QUALIFIED_BOOKS where MEMBER_TABLE_ID = :MEM and BOOK_NAME = :BOOK "
                           "and BOOK_PRIORITY_NUMBER = :NUM"),
            {{QStringLiteral("MEM"), old->MemberTableID}, {QStringLiteral("BOOK"), old->BookName},
             {QStringLiteral("NUM"), old->BookPriorityNumber}});
        if (!qualified.isValid()) {
            host_.Tell(QStringLiteral("Registration for ") + old->BookTitle() + QStringLiteral(" cannot be ") +
                           QStringLiteral("reactivated, because there is no qualified book record for the book. "),
                       mtInformation);
            return false;
        }
    }

    // Taken once, so that all entries of this save carry the same moment.
    const QDateTime now = NowStamp();
    TTransactionScope scope(database_);
    if (activeChanged) {
        if (edit.Active == QLatin1String("T")) {
            ExecOne(database_, QStringLiteral("update JOB_REFERRAL_REGISTRATION set ACTIVE_REGISTRATION = 'T', INACTIVE_DATE = NULL, "
                                              "INACTIVE_REASON_CODE = NULL where REGISTRATION_TABLE_ID = :REG"),
                    key);
        } else {
            // Any value other than 'T' lands here and is stored as given, with MANUAL as the
            // reason, where WriteStrike puts STRIKES.
            ExecOne(database_, QStringLiteral("update JOB_REFERRAL_REGISTRATION set ACTIVE_REGISTRATION = :ACTIVE, INACTIVE_DATE = :NOW, "
                                              "INACTIVE_REASON_CODE = 'MANUAL' where REGISTRATION_TABLE_ID = :REG"),
                    {{QStringLiteral("ACTIVE"), edit.Active}, {QStringLiteral("NOW"), now},
                     {QStringLiteral("REG"), old->RegistrationTableID}});
        }
        services_.AddRegActivityRecord(regID, memberID,
                                       edit.Active == QLatin1String("T") ? QStringLiteral("RE-ACTIVATED") : QStringLiteral("DROPPED"),
                                       QString(), QString(), QStringLiteral("Manual Edit"), edit.Comment, now);
    }
    // Date and APPLICANT_PRIORITY_NUMBER have to be written together: with the date alone, the
    // registration would keep its old place. An earlier date gives a smaller number.
    if (dateChanged) {
        // The book's order follows the registration's moment.
        ExecOne(database_, QStringLiteral("update JOB_REFERRAL_REGISTRATION set REGISTRATION_DATE = :DAY, "
                                          "APPLICANT_PRIORITY_NUMBER = :PRIORITY where REGISTRATION_TABLE_ID = :REG"),
                {{QStringLiteral("DAY"), edit.RegistrationDate}, {QStringLiteral("PRIORITY"), DayNumber(edit.RegistrationDate)},
                 {QStringLiteral("REG"), old->RegistrationTableID}});
        // The entry holds the old date, which the update above has just replaced; it comes from
        // the snapshot read at the start.
        services_.AddRegActivityRecord(regID, memberID, QStringLiteral("REG. DATE CHANGE"), QString(), QString(),
                                       QStringLiteral("Manual Edit (") +
                                           old->RegistrationDate.toString(QStringLiteral("MM/dd/yy hh:mm:ss")) + u')',
                                       edit.Comment, now);
    }
    if (numberChanged) {
        ExecOne(database_, QStringLiteral("update JOB_REFERRAL_REGISTRATION set REGISTRATION_NUMBER = :NUM "
                                          "where REGISTRATION_TABLE_ID = :REG"),
                {{QStringLiteral("NUM"), edit.RegistrationNumber}, {QStringLiteral("REG"), old->RegistrationTableID}});
        // Here too the old number is taken from the snapshot, since the row already holds the new
        // one.
        services_.AddRegActivityRecord(regID, memberID, QStringLiteral("REG. # CHANGE"), QString(), QString(),
                                       QStringLiteral("Manual Edit from (") + QString::number(old->RegistrationNumber) + u')',
                                       edit.Comment, now);
    }
    // A comment without a change gets an entry of its own; with a change it already stands in the
    // entries above and is not written again.
    const bool changed = activeChanged || dateChanged || numberChanged;
    if (!changed && !edit.Comment.isEmpty())
        services_.AddRegActivityRecord(regID, memberID, QStringLiteral("Comment"), QString(), QString(), QString(),
                                       edit.Comment, now);
    scope.Commit();
    return changed;
}
