/*
 * Turns the wizard's selection into the lines of an SQL statement and its named parameters.
 * BuildLabelSQL picks the member or the directory builder, and both write through one Writer,
 * which numbers the parameters and notes in HasWhere that a Where exists. Joins must therefore be
 * written before the first condition, and LabelQueryWithOrder adds its Order by last.
 * MissingLabelSelection checks the same selection separately; the builders don't call it.
 */
#include "reports/labels/LabelQuery.h"

namespace {

class Writer {
public:
    explicit Writer(TLabelQuery& query) : q_(query) {}
    void Line(const QString& line) { q_.SQL << line; }
    // The first condition opens the Where, later ones follow with and. The parentheses keep an or
    // inside its own condition; without them it would take in the neighbouring conditions.
    void Condition(const QString& condition) {
        q_.SQL << (q_.HasWhere ? QStringLiteral("and (") : QStringLiteral("Where (")) + condition + u')';
        q_.HasWhere = true;
    }
    // A parameter's placeholder for the value.
    QString Param(const QVariant& value) {
        // Numbered before the value is added, so the first is P1 and the list keeps the order of
        // the placeholders.
        const QString name = QStringLiteral("P%1").arg(q_.Params.size() + 1);
        q_.Params.emplace_back(name, value);
        return u':' + name;
    }
    // A blank bound leaves that end open: blank to 30000 becomes 00000 to 30000. Other text is
    // passed on untrimmed.
    static QString ZipFrom(const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("00000") : text; }
    static QString ZipTo(const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("99999") : text; }

private:
    TLabelQuery& q_;
};

bool Blank(const QString& text) { return text.trimmed().isEmpty(); }

void MemberSQL(const TLabelSelection& s, const TLabelQueryContext& context, Writer& w) {
    w.Line(QStringLiteral("Select m.member_id, m.member_table_id, m.first_name, m.last_name, m.mi, m.employer_code, "
                          "m.name_suffix, m.card_number, mpd.paid_thru_Date,"));
    w.Line(s.MailingAddress ? QStringLiteral("M.Mailing_Address_1, m.Mailing_address_2, m.Mailing_city, m.Mailing_state, "
                                             "m.Mailing_zip, m.Mailing_plus_4, m.Mailing_delivery_point, m.Mailing_Carrier_Route")
                            : QStringLiteral(" m.address_1, m.address_2, m.city, m.state, m.zip, m.plus_4, m.delivery_point, "
                                             "m.Carrier_Route"));
    w.Line(QStringLiteral("From Member m"));
    w.Line(QStringLiteral("Left Outer Join Member_Union MU on (M.Member_Table_ID=MU.Member_Table_ID)"));
    w.Line(QStringLiteral("Left Outer Join Member_Other MO on (M.Member_Table_ID=MO.Member_Table_ID)"));
    // The charge code is tested in the join, not in the Where, so members without such a row stay
    // in, with a null paid_thru_Date.
    w.Line(QStringLiteral("Left Outer Join Member_Payment_Date MPD on (M.Member_Table_ID=MPD.Member_Table_id and "
                          "MPD.Charge_code = \"D\")"));
    // A group adds an inner join, which drops members without a matching row, and its condition. A
    // blank value skips both, so no group restriction applies. This has to precede the filters
    // below, because a join can't follow the Where.
    if (s.Group != TMemberLabelGroup::All && !Blank(s.GroupValue)) {
        switch (s.Group) {
        case TMemberLabelGroup::Category:
            w.Line(QStringLiteral("Join member_code mc"));
            w.Line(QStringLiteral("On (m.member_table_id = mc.member_table_id)"));
            w.Condition(QStringLiteral("mc.category_code =") + w.Param(s.GroupValue));
            break;
        case TMemberLabelGroup::Skill:
            w.Line(QStringLiteral("Join Member_skill ms"));
            w.Line(QStringLiteral("On (m.member_table_id = ms.member_table_id)"));
            w.Condition(QStringLiteral("ms.Skill_code =") + w.Param(s.GroupValue));
            break;
        case TMemberLabelGroup::Committee:
            w.Line(QStringLiteral("Join Member_Committee mc"));
            w.Line(QStringLiteral("On (m.member_table_id = mc.member_table_id)"));
            w.Condition(QStringLiteral("mc.Committee_code =") + w.Param(s.GroupValue));
            break;
        case TMemberLabelGroup::Office:
            w.Line(QStringLiteral("Join Member_Office o"));
            w.Line(QStringLiteral("On (m.member_table_id = o.member_table_id)"));
            w.Condition(QStringLiteral("o.Office_code =") + w.Param(s.GroupValue));
            // An office counts while its end date is null or later than Today; one ending on that
            // day is out. With the office code as P1, this gives: and ((o.End_date is null) or
            // (o.End_date > :P2)).
            w.Condition(QStringLiteral("(o.End_date is null) or (o.End_date > ") + w.Param(context.Today) + u')');
            break;
        case TMemberLabelGroup::All: break;
        }
    }
    // Unlike the group, a filter that is on is written even when its value is blank.
    if (s.Status)
        w.Condition(QStringLiteral("m.Member_Status_Code =") + w.Param(s.StatusValue));
    if (s.Type)
        w.Condition(QStringLiteral("m.Member_Type_Code =") + w.Param(s.TypeValue));
    if (s.Employer)
        w.Condition(QStringLiteral("m.Employer_Code =") + w.Param(s.EmployerValue));
    if (s.Zip) {
        // Both ends are included. Even with both bounds blank, members with a null zip drop out.
        w.Condition(QStringLiteral("m.Zip >=") + w.Param(Writer::ZipFrom(s.ZipFrom)));
        w.Condition(QStringLiteral("m.Zip <=") + w.Param(Writer::ZipTo(s.ZipTo)));
    }
    if (s.ActiveRecords)
        w.Condition(QStringLiteral("m.Inactive_Record =\"F\""));
    if (s.SkipNoMail)
        w.Condition(QStringLiteral("(m.No_Mail =\"F\") or (m.No_Mail is Null)"));
    if (s.SkipBadAddress)
        w.Condition(BadAddressCondition(context.AddressVerification, s.MailingAddress));
}

void DirectorySQL(const TLabelSelection& s, Writer& w, TLabelQuery& q) {
    w.Line(QStringLiteral("Select d.directory_table_id, d.first_name, d.last_name, d.mi, d.address_1, d.address_2, d.city, "
                          "d.state, d.zip, d.plus_4, d.organization, d.delivery_point, \"\" as name_suffix"));
    w.Line(QStringLiteral("From directory d"));
    // The comma join needs its link in the Where, so these lines write the Where themselves and
    // set HasWhere by hand; otherwise the zip conditions would start a second one. A blank value
    // matches neither branch and leaves the directory unrestricted.
    if (s.DirGroup == TDirectoryLabelGroup::Category && !Blank(s.DirValue)) {
        w.Line(QStringLiteral(",directory_code dc"));
        w.Line(QStringLiteral("Where d.directory_table_id = dc.directory_table_id AND "));
        w.Line(QStringLiteral("dc.category_code =") + w.Param(s.DirValue));
        q.HasWhere = true;
    } else if (s.DirGroup == TDirectoryLabelGroup::Type && !Blank(s.DirValue)) {
        w.Line(QStringLiteral("Where d.Directory_Type_Code =") + w.Param(s.DirValue));
        q.HasWhere = true;
    }
    if (s.DirZip) {
        w.Condition(QStringLiteral("d.Zip >=") + w.Param(Writer::ZipFrom(s.DirZipFrom)));
        w.Condition(QStringLiteral("d.Zip <=") + w.Param(Writer::ZipTo(s.DirZipTo)));
    }
}

}  // namespace

// Uses the aliases m and MO of the member statement. Without verification, the null test keeps
// members who have no Member_Other row. With it, the status of the chosen address must be 31, so a
// null status is dropped.
QString BadAddressCondition(bool addressVerification, bool mailingAddress) {
    if (!addressVerification)
        return QStringLiteral("(MO.Bad_Address=\"F\") or (MO.Bad_Address is Null)");
    return mailingAddress ? QStringLiteral("m.Mailing_Address_Status_Code=\"31\"") : QStringLiteral("m.Address_Status_Code=\"31\"");
}

// Empty when nothing is missing. A blank category plus a blank status that is switched on give
// "Before proceeding, you must select a category and a member status".
QString MissingLabelSelection(const TLabelSelection& s) {
    QString message;
    const auto add = [&message](const char* item) {
        message += (message.isEmpty() ? QStringLiteral("Before proceeding, you must select a ") : QStringLiteral(" and a ")) +
                   QString::fromLatin1(item);
    };
    if (s.Source == TLabelSource::Member) {
        if (Blank(s.GroupValue))
            switch (s.Group) {
            case TMemberLabelGroup::Category: add("category"); break;
            case TMemberLabelGroup::Skill: add("skill"); break;
            case TMemberLabelGroup::Committee: add("commitee"); break;
            case TMemberLabelGroup::Office: add("union office"); break;
            case TMemberLabelGroup::All: break;
            }
        if (s.Status && Blank(s.StatusValue)) add("member status");
        if (s.Type && Blank(s.TypeValue)) add("member type");
        if (s.Employer && Blank(s.EmployerValue)) add("company/employer");
    } else if (Blank(s.DirValue)) {
        if (s.DirGroup == TDirectoryLabelGroup::Category) add("category");
        else if (s.DirGroup == TDirectoryLabelGroup::Type) add("type");
    }
    return message;
}

TLabelQuery BuildLabelSQL(const TLabelSelection& selection, const TLabelQueryContext& context) {
    TLabelQuery query;
    Writer w(query);
    if (selection.Source == TLabelSource::Member)
        MemberSQL(selection, context, w);
    else
        DirectorySQL(selection, w, query);
    return query;
}

// The Order by ends the statement, so further conditions can only be added to the result of
// BuildLabelSQL.
TLabelQuery LabelQueryWithOrder(const TLabelSelection& selection, const TLabelQueryContext& context) {
    TLabelQuery query = BuildLabelSQL(selection, context);
    switch (selection.Sort) {
    case TLabelSort::Zip: query.SQL << QStringLiteral("Order by zip"); break;
    case TLabelSort::MemberId:
        // The directory statement selects no member_id, so there this choice sorts by last name.
        query.SQL << (selection.Source == TLabelSource::Member ? QStringLiteral("Order by member_id")
                                                               : QStringLiteral("Order by last_name"));
        break;
    case TLabelSort::LastName: query.SQL << QStringLiteral("Order by last_name"); break;
    }
    return query;
}
