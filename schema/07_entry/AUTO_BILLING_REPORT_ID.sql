/* Report numbers of billing runs: two workstations' runs never share one. */
CREATE GENERATOR AUTO_BILLING_REPORT_ID;
