#include "components/filter/tvnFilterNavigatorServices.h"

#include "components/grid/tvnDBNav.h"
#include "components/filter/tvnFilterDialog.h"
#include "components/filter/tvnFilterListManager.h"

#include <memory>

namespace {

class NavigatorFilterDialog : public ItvnNavigatorFilterDialog {
public:
    NavigatorFilterDialog(QObject* owner, TDataSource* source) : dialog_(owner) { dialog_.SetDataSource(source); }
    void SetDataSource(TDataSource* source) override { dialog_.SetDataSource(source); }
    void Execute() override { dialog_.Execute(); }
    void ClearFilter() override { dialog_.DropFilter(); }

private:
    TtvnFilterDialog dialog_;
};

}  // namespace

void InstallNavigatorFilterServices() {
    TNavigatorFilterServices::CreateDialog = [](QObject*, TDataSource* source) -> std::unique_ptr<ItvnNavigatorFilterDialog> {
        // The navigator holds the dialog; it is not also a child of the owner, so that it is freed once.
        return std::make_unique<NavigatorFilterDialog>(nullptr, source);
    };
    TNavigatorFilterServices::HasFilter = [](TDataSet* dataSet) { return FilterListManager().FilterOn(dataSet); };
}
