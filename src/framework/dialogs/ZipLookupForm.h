#pragma once
// The ZIP lookup dialog: the user picks a city, state and ZIP row of the shell's city-state-ZIP data
// set, or adds one. Shown modally by the shell; OK means the data set's current row is chosen, or a
// new row is inserted and ready for the shell to post (Cancel: the shell cancels it).
//
// Typing in the grid searches incrementally on the data set's current index (ZIP, then CITY); a
// pause of 1.3 seconds starts a new search.
#include "framework/FrameworkExport.h"
#include "db/connection/ProgramDatabaseName.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;
class TClientDataSet;
class TDataSetModel;
class TDataSource;
class TtvnSQLDataSet;
class TZipColumnTitles;

class OSTRIVO_FRAMEWORK_EXPORT TZipLookupDlg : public QDialog {
    Q_OBJECT
public:
    // `cityStateZip` is the shell's data set (open, indexed on ZIP;CITY); the island list is read on
    // `databaseName`.
    explicit TZipLookupDlg(TClientDataSet& cityStateZip, QWidget* parent = nullptr,
                           const QString& databaseName = ProgramDatabaseName());
    ~TZipLookupDlg() override;

    void FormCreate();
    // The grid's key handlers: key down notes whether Alt is held; key press adds the character to
    // the search unless it was an accelerator.
    void ZipLookupGridKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void ZipLookupGridKeyPress(QChar key);
    void ZipLookupGridKeyUp() {}
    void ZipLookupGridDblClick();
    void Timer1Timer();
    void bbNewZipClick();
    // Closes with OK when ZIP, city and state are all filled; otherwise the dialog stays open and
    // EDatabaseError "All fields are required" is raised.
    void bbOKNewZipClick();

    // The grid's columns as "FIELD\tWIDTH\tTITLE" entries (width in characters), in screen order.
    QStringList GridColumns() const;

    QTabWidget* PageControl1() const { return pageControl_; }
    QWidget* GridTab() const { return gridTab_; }
    QWidget* NewZipTab() const { return newZipTab_; }
    QTableView* ZipLookupGrid() const { return grid_; }
    QPushButton* bbNewZip() const { return bbNewZip_; }
    QPushButton* bbCancel() const { return bbCancel_; }
    QPushButton* bbOK() const { return bbOK_; }
    QLineEdit* ZipEdit() const { return zipEdit_; }
    QLineEdit* CityEdit() const { return cityEdit_; }
    QLineEdit* StateEdit() const { return stateEdit_; }
    QLabel* IslandLabel() const { return islandLabel_; }
    QComboBox* IslandCombo() const { return islandCombo_; }
    QPushButton* bbCancelNewZip() const { return bbCancelNewZip_; }
    QPushButton* bbOKNewZip() const { return bbOKNewZip_; }
    QTimer* Timer1() const { return timer1_; }
    TDataSource* ZipLookupSource() const { return source_.get(); }
    TtvnSQLDataSet* IslandSDS() const { return islandSDS_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyColumns(const QStringList& columns);
    void WriteField(const QString& fieldName, const QString& text);
    void FillIslandCombo();

    TClientDataSet& cityStateZip_;
    QString databaseName_;
    QString CurrentSearch;
    bool ShortCut = false;
    std::unique_ptr<TDataSource> source_;
    std::unique_ptr<TtvnSQLDataSet> islandSDS_;
    TDataSetModel* model_ = nullptr;
    TZipColumnTitles* titles_ = nullptr;
    QTabWidget* pageControl_ = nullptr;
    QWidget* gridTab_ = nullptr;
    QWidget* newZipTab_ = nullptr;
    QTableView* grid_ = nullptr;
    QPushButton* bbNewZip_ = nullptr;
    QPushButton* bbCancel_ = nullptr;
    QPushButton* bbOK_ = nullptr;
    QLineEdit* zipEdit_ = nullptr;
    QLineEdit* cityEdit_ = nullptr;
    QLineEdit* stateEdit_ = nullptr;
    QLabel* islandLabel_ = nullptr;
    QComboBox* islandCombo_ = nullptr;
    QPushButton* bbCancelNewZip_ = nullptr;
    QPushButton* bbOKNewZip_ = nullptr;
    QTimer* timer1_ = nullptr;
    QHash<int, int> widths_;  // the shown columns' widths in characters, by model column
};
