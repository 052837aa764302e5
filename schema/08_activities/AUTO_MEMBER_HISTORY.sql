/* Saved automatic member history definitions: the history kind (a charge code, whose period type
   gives the periods) and the query of the members whose tracked fields a run records. */
CREATE TABLE AUTO_MEMBER_HISTORY (
  AUTO_HISTORY_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  CHARGE_CODE VARCHAR(35),
  SELECT_QUERY BLOB SUB_TYPE TEXT,
  QUERY_FILE VARCHAR(64),
  METHOD VARCHAR(10),
  FREQUENCY VARCHAR(35),
  REMINDER_DAY VARCHAR(10),
  NEXT_CHARGE_DATE TIMESTAMP,
  CONSTRAINT PK_AUTO_MEMBER_HISTORY PRIMARY KEY (AUTO_HISTORY_CODE)
);
