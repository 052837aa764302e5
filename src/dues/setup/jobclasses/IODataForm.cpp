/*
 * Reads the three code tables into memory in one pass and answers later lookups from those copies,
 * so no query runs outside Open. The codes form a hierarchy: a category is matched together with
 * its industry, and a classification together with both. Until Open has run, the lists are empty
 * and each description comes back empty. The filtered lists are copies that keep the database's
 * code order, because each filter walks its list from front to back.
 */
#include "dues/setup/jobclasses/IODataForm.h"

#include "db/access/NoBDE.h"
#include "platform/data/Field.h"

TIODataForm::TIODataForm(TDatabase& database) : database_(database) {}

void TIODataForm::Open() {
    // Clearing first lets Open run again without doubling the rows. A query that throws leaves the
    // lists not yet reached empty.
    industries_.clear();
    categories_.clear();
    classifications_.clear();
    TQuery q;
    q.SetDatabaseName(database_.DatabaseName);
    // Both lambdas hold the query by reference, so they read the current row of whichever select
    // is open.
    const auto text = [&q](const char* name) { return q.FieldByName(QString::fromLatin1(name))->AsString(); };
    const auto number = [&q](const char* name) { return q.FieldByName(QString::fromLatin1(name))->AsInteger(); };
    q.SetSQLText(QStringLiteral("select IO_INDUSTRY_CODE, INDUSTRY_DESCRIPTION from IO_INDUSTRY order by IO_INDUSTRY_CODE"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        industries_.push_back({text("IO_INDUSTRY_CODE"), text("INDUSTRY_DESCRIPTION")});
    q.Close();
    q.SetSQLText(QStringLiteral("select IO_INDUSTRY_CODE, IO_CATEGORY_CODE, CATEGORY_DESCRIPTION from IO_CATEGORY "
                                "order by IO_INDUSTRY_CODE, IO_CATEGORY_CODE"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        categories_.push_back({text("IO_INDUSTRY_CODE"), number("IO_CATEGORY_CODE"), text("CATEGORY_DESCRIPTION")});
    q.Close();
    q.SetSQLText(QStringLiteral("select IO_INDUSTRY_CODE, IO_CATEGORY_CODE, IO_JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION from "
                                "IO_JOB_CLASS order by IO_INDUSTRY_CODE, IO_CATEGORY_CODE, IO_JOB_CLASS_CODE"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        classifications_.push_back({text("IO_INDUSTRY_CODE"), number("IO_CATEGORY_CODE"), number("IO_JOB_CLASS_CODE"),
                                    text("JOB_CLASS_DESCRIPTION")});
}

std::vector<TIOCategory> TIODataForm::Categories(const QString& industry) const {
    std::vector<TIOCategory> found;
    for (const TIOCategory& c : categories_)
        if (c.Industry == industry)
            found.push_back(c);
    return found;
}

std::vector<TIOClassification> TIODataForm::Classifications(const QString& industry, int category) const {
    std::vector<TIOClassification> found;
    // Both keys are compared because category 1 of one industry and category 1 of another are
    // different categories.
    for (const TIOClassification& c : classifications_)
        if (c.Industry == industry && c.Category == category)
            found.push_back(c);
    return found;
}

QString TIODataForm::IndustryDescription(const QString& industry) const {
    for (const TIOIndustry& i : industries_)
        if (i.Code == industry)
            return i.Description;
    return {};
}

QString TIODataForm::CategoryDescription(const QString& industry, int category) const {
    for (const TIOCategory& c : categories_)
        if (c.Industry == industry && c.Code == category)
            return c.Description;
    return {};
}

QString TIODataForm::ClassificationDescription(const QString& industry, int category, int classification) const {
    for (const TIOClassification& c : classifications_)
        if (c.Industry == industry && c.Category == category && c.Code == classification)
            return c.Description;
    return {};
}

// Only a missing classification gives an empty result. If the classification exists but its
// category row does not, the middle part is empty and the separators stay, as in "Industry: :
// Class".
QString TIODataForm::Description(const QString& industry, int category, int classification) const {
    for (const TIOClassification& c : classifications_)
        if (c.Industry == industry && c.Category == category && c.Code == classification)
            return IndustryDescription(industry) + QStringLiteral(": ") + CategoryDescription(industry, category) +
                   QStringLiteral(": ") + c.Description;
    return {};
}
