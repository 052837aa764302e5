#pragma once
// The writer's page control: named page sheets over a tab strip. Only the sheet whose caption is the
// current tab is shown; a tab change can be refused by OnChange, and the strip then goes back.
#include "querywriter/QuerywriterExport.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QTabBar;
class TmpqPageControl;

class OSTRIVO_QUERYWRITER_EXPORT TmpqPageSheet : public QWidget {
    Q_OBJECT
public:
    explicit TmpqPageSheet(TmpqPageControl* pageControl = nullptr);
    ~TmpqPageSheet() override;

    QString Caption() const { return caption_; }
    // A loaded sheet's new caption reloads the tabs and selects the sheet.
    void SetCaption(const QString& caption);
    bool PageVisible() const { return pageVisible_; }
    void SetPageVisible(bool visible) { pageVisible_ = visible; }
    bool IsLoaded() const { return loaded_; }
    TmpqPageControl* PageControl() const { return pageControl_; }

private:
    friend class TmpqPageControl;
    QString caption_;
    bool pageVisible_ = true;
    bool loaded_ = false;
    QPointer<TmpqPageControl> pageControl_;
};

class OSTRIVO_QUERYWRITER_EXPORT TmpqPageControl : public QWidget {
    Q_OBJECT
public:
    explicit TmpqPageControl(QWidget* parent = nullptr);
    // Frees the sheets, the list and the tab strip.
    ~TmpqPageControl() override;

    // Takes a sheet into the control (as its own, and into its list) and marks it loaded.
    void LoadPage(TmpqPageSheet* page);
    void ReloadPages();
    TmpqPageSheet* AddPage(const QString& caption);
    void NextPage();
    void PreviousPage();
    // The first sheet of exactly that caption; a blank caption means the current page.
    TmpqPageSheet* PageByCaption(const QString& caption) const;
    void HidePage(const QString& caption);
    void ShowPage(const QString& caption);
    void DeletePage(const QString& caption);
    bool SelectPage(const QString& caption);
    TmpqPageSheet* GetCurrentPage() const;

    QString ActivePage() const { return activePage_; }
    void SetActivePage(const QString& caption) { SelectPage(caption); }
    int PageIndex() const;
    void SetPageIndex(int index);
    QStringList Pages() const;
    int PageCount() const;
    int PreviousPageIndex() const { return previousPageIndex_; }
    QString PreviousActivePage() const { return previousActivePage_; }
    QTabBar* TabStrip() const { return tabs_; }
    QList<TmpqPageSheet*> Sheets() const { return sheets_; }

    // (new tab index, allow): clearing allow keeps the page that was shown.
    std::function<void(int newTab, bool& allowChange)> OnChange;
    std::function<void()> OnClick;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TmpqPageSheet;
    void ShowCurrentPage();
    void TabChanged(int index);
    void Forget(TmpqPageSheet* sheet);
    QRect PageArea() const;

    QTabBar* tabs_;
    QList<TmpqPageSheet*> sheets_;
    bool loaded_ = false;
    bool restoring_ = false;
    QString activePage_;
    int previousPageIndex_ = -1;
    QString previousActivePage_;
    int lastIndex_ = -1;
};
