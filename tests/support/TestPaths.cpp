/*
 * Each function returns a folder path that the build supplies as a string-literal macro, fixed at
 * compile time.
 */
#include "support/TestPaths.h"

QString TestSchemaDir() { return QStringLiteral(OSTRIVO_SCHEMA_DIR); }
QString TestDataDir() { return QStringLiteral(OSTRIVO_TEST_DATA_DIR); }
QString TestSupportDir() { return QStringLiteral(OSTRIVO_TEST_SUPPORT_DIR); }
QString TestConfigDir() { return QStringLiteral(OSTRIVO_CONFIG_DIR); }
QString TestShippedReportsDir() { return QStringLiteral(OSTRIVO_SHIPPED_REPORTS_DIR); }
