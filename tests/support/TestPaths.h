#pragma once
// The folders of the checkout that tests read shipped files from. They are compiled into one unit
// only, so that no other compile line carries the checkout's path.
#include <QString>

QString TestSchemaDir();        // schema/
QString TestDataDir();          // tests/data/
QString TestSupportDir();       // tests/support/
QString TestConfigDir();        // config/
QString TestShippedReportsDir(); // reports/standard/
