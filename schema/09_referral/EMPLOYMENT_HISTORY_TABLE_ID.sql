/* Keys of EMPLOYMENT_HISTORY rows entered on the member screen. */
CREATE GENERATOR EMPLOYMENT_HISTORY_TABLE_ID;
