/* Saved automatic charge definitions: one charge code charged to every member that the saved query
   (QUERY_FILE) or the custom SQL (CHARGE_QUERY) selects, with the scheduler's reminder columns.
   VARIABLE_QUANTITY "T": the query gives each member's number of charges in CHARGE_QUANTITY. */
CREATE TABLE AUTO_CHARGE (
  AUTO_CHARGE_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  CHARGE_CODE VARCHAR(35),
  CHARGE_QUERY BLOB SUB_TYPE TEXT,
  QUERY_FILE VARCHAR(64),
  METHOD VARCHAR(10),
  FREQUENCY VARCHAR(35),
  REMINDER_DAY VARCHAR(10),
  NEXT_CHARGE_DATE TIMESTAMP,
  VARIABLE_QUANTITY VARCHAR(1),
  CONSTRAINT PK_AUTO_CHARGE PRIMARY KEY (AUTO_CHARGE_CODE)
);
