/* Saved address and district verification definitions: the addresses checked (TARGET_TYPE "M" member
   residence, "A" member mailing, "E" employer, "D" directory, "C"/"O" member from current/previous
   company, "U" member from previous union), whether the address is validated and which corrected
   parts are written back, whether districts are looked up and which, the members' query (inline or a
   saved query file) and the process scheduler's reminder columns. Flags are 'T' or 'F'. */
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
