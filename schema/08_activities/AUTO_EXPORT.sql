/* Saved mailing export definitions: the query of the addresses, the kind of address it reads
   (M member residence, A member mailing, E employer, D directory), the output format (E the mailing
   program's standard table, X its extended table, C comma-delimited, B tab-delimited) and the group
   code with which the mailing program marks the records it corrected. */
CREATE TABLE AUTO_EXPORT (
  AUTO_EXPORT_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  SOURCE_TYPE VARCHAR(1),
  EXPORT_TYPE VARCHAR(1),
  SELECT_QUERY BLOB SUB_TYPE TEXT,
  QUERY_FILE VARCHAR(64),
  UPDATE_CODE VARCHAR(35),
  METHOD VARCHAR(10),
  FREQUENCY VARCHAR(35),
  REMINDER_DAY VARCHAR(10),
  NEXT_EXPORT_DATE TIMESTAMP,
  CONSTRAINT PK_AUTO_EXPORT PRIMARY KEY (AUTO_EXPORT_CODE)
);
