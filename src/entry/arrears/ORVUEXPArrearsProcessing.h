#pragma once
// The arrears screen both leaves share: the list of active members paid through less than the chosen
// month with their Exempt ticks (and, inactive leaf, reasons), Refresh, Report, the letters and
// Process. The rules live in TArrearsRun; this class holds the controls and asks the questions.
#include "entry/EntryExport.h"
#include "entry/arrears/ArrearsRun.h"
#include "framework/forms/tvnScaledForm.h"

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class TtvnDBPeriodSpin;

class OSTRIVO_ENTRY_EXPORT TORVUEXPArrearsProcessingDlg : public TScaledForm {
    Q_OBJECT
public:
    explicit TORVUEXPArrearsProcessingDlg(const TArrearsSettings& settings, QWidget* parent = nullptr);
    ~TORVUEXPArrearsProcessingDlg() override;

    static const QString kDoneMessage;

    // Column of the Exempt ticks and of the reasons (-1 when the leaf shows none).
    static constexpr int kExemptColumn = 6;
    int ReasonColumn() const { return showReasons_ ? 7 : -1; }

    void Refresh();
    void Process();
    void Report();
    // Create Letters (employer false) and Empl. Letters.
    void Letters(bool employer);
    // The list as it stands on the screen (ticks and reasons read from the grid).
    const std::vector<TArrearsMember>& Members();
    TArrearsRun& Run() { return *run_; }
    const TArrearsSettings& Settings() const { return settings_; }

    // --- virtual operations of the leaves
    virtual QDate GetArrearsCutoffDate();
    virtual QStringList ReportFilters();

    TtvnDBPeriodSpin* PTDSpinner;
    QLabel* MemberCountLabel;
    QTableWidget* DelinquentGrid;
    QPushButton *bbQuery, *bbLetter, *bbEmployers, *bbReport, *bbProcess, *bbClose;

    // The standard report folder holds the report file.
    static bool StandardReportExists(const QString& fileName);

protected:
    void ShowReasons() { showReasons_ = true; }
    QString CutoffText() const;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillGrid();
    void ReadGrid();

    TArrearsSettings settings_;
    std::unique_ptr<TArrearsRun> run_;
    std::vector<TArrearsMember> members_;
    bool showReasons_ = false;
};
