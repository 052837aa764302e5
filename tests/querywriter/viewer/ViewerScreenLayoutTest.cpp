// The layout check of the quick report viewer (see support/screens/ScreenLayoutCheck.h): its preview
// page over two stored pages, then its records page with the counter.
#include "support/screens/FixtureScreenCase.h"

#include "../preview/PreviewTestSupport.h"
#include "querywriter/viewer/MarlViewer.h"

#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

struct TNoFixture {};

const TFixtureScreenCase<TNoFixture> kViewerScreens[] = {
    {"QuickReportViewer",
     [](TNoFixture&, const TInspectScreen& inspect) {
         const TScaling96 scaling;
         TMarlViewerForm viewer;
         WriteHeadedPages(*viewer.mrwPreview, 2);
         viewer.RecordCountPanel->show();
         viewer.RecordCountLabel->setText(QStringLiteral("1 of 12 record(s)"));
         viewer.show();
         inspect(&viewer);
         viewer.TabbedNotebook1->setCurrentIndex(1);
         inspect(&viewer);
     }},
};

class ViewerScreenLayout : public ::testing::TestWithParam<TFixtureScreenCase<TNoFixture>> {};

}  // namespace

TEST_P(ViewerScreenLayout, FitsItsRoom) {
    TNoFixture none;
    RunFixtureScreenCase(none, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewerScreenLayout, ::testing::ValuesIn(kViewerScreens),
                         [](const auto& info) { return std::string(info.param.name); });
