#pragma once
// TIODataForm: the international office's code lists for the per-capita classification of job
// classes: industries, their categories, and the classifications within an industry and category,
// each with its description, read in that order. An empty table leaves its list empty, so that a
// picker over it offers nothing.
#include "dues/DuesExport.h"

#include <QString>
#include <vector>

class TDatabase;

struct OSTRIVO_DUES_EXPORT TIOIndustry {
    QString Code, Description;
};
struct OSTRIVO_DUES_EXPORT TIOCategory {
    QString Industry;
    int Code = 0;
    QString Description;
};
struct OSTRIVO_DUES_EXPORT TIOClassification {
    QString Industry;
    int Category = 0;
    int Code = 0;
    QString Description;
};

class OSTRIVO_DUES_EXPORT TIODataForm {
public:
    explicit TIODataForm(TDatabase& database);

    // Reads the three lists again.
    void Open();
    const std::vector<TIOIndustry>& Industries() const { return industries_; }
    std::vector<TIOCategory> Categories(const QString& industry) const;
    std::vector<TIOClassification> Classifications(const QString& industry, int category) const;
    // Each level's own description; empty for a code the lists lack.
    QString IndustryDescription(const QString& industry) const;
    QString CategoryDescription(const QString& industry, int category) const;
    QString ClassificationDescription(const QString& industry, int category, int classification) const;
    // "industry: category: classification" of the matching rows; empty when no classification matches.
    QString Description(const QString& industry, int category, int classification) const;

private:
    TDatabase& database_;
    std::vector<TIOIndustry> industries_;
    std::vector<TIOCategory> categories_;
    std::vector<TIOClassification> classifications_;
};
