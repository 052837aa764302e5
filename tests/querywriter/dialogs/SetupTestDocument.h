#pragma once
// A document for the setup form's tests: its settings in the open, and the help topics asked for.
#include "querywriter/dialogs/MpqSetupDocument.h"

#include <utility>
#include <vector>

class TSetupTestDocument : public IMpqSetupDocument {
public:
    explicit TSetupTestDocument(bool report) : report_(report) {}
    bool IsReport() const override { return report_; }
    TMpqPageSettings& Page() override { return page; }
    TMpqLabelSettings& Labels() override { return labels; }
    bool Distinct() const override { return distinct; }
    void SetDistinct(bool value) override { distinct = value; }
    void ShowHelp(int topic, bool reportHelp) override { help.emplace_back(topic, reportHelp); }

    TMpqPageSettings page;
    TMpqLabelSettings labels;
    bool distinct = false;
    std::vector<std::pair<int, bool>> help;

private:
    bool report_;
};
