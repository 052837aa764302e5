/* Saved address and district verification definitions: the query of the addresses, the kind of
   address it reads (TARGET_TYPE: M member residence, A member mailing, E employer, D directory,
   C imported member update, O member company address, U member union address) and what a run does
   with each row. Flags hold 'T' or 'F'. */
CREATE TABLE AUTO_VERIFY (
  AUTO_VERIFY_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  TARGET_TYPE CHAR(1),
  VERIFY_ADDRESS VARCHAR(1),
  NAME_OPTION VARCHAR(1),
  ADDRESS_OPTION VARCHAR(1),
  ZIP_OPTION VARCHAR(1),
  STANDARDIZE_OPTION VARCHAR(1),
  VERIFY_DISTRICT VARCHAR(1),
  CONG_OPTION VARCHAR(1),
  STATE_LEG_OPTION VARCHAR(1),
  FIPS_OPTION VARCHAR(1),
  PRECINCT_OPTION VARCHAR(1),
  SELECT_QUERY BLOB SUB_TYPE TEXT,
  QUERY_FILE VARCHAR(64),
  METHOD VARCHAR(10),
  FREQUENCY VARCHAR(35),
  REMINDER_DAY VARCHAR(10),
  NEXT_VERIFY_DATE TIMESTAMP,
  CONSTRAINT PK_AUTO_VERIFY PRIMARY KEY (AUTO_VERIFY_CODE)
);
