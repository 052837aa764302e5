/* Staged member data waiting for the generic member update: one row per imported person, grouped into
   batches by process code and subcode. DESTINATION_INTEGER_KEY is the matched MEMBER_TABLE_ID (null
   until matched); QMR_FULL_NAME is the person's name as staged, for reports when no member matched.
   Written by the programs that stage imports; this program reads, applies and deletes the rows. */
CREATE TABLE IMPORT_RECORD (
  IMPORT_KEY INTEGER NOT NULL,
  PROCESS_CODE VARCHAR(35) NOT NULL,
  PROCESS_SUBCODE VARCHAR(35) NOT NULL,
  DESTINATION_INTEGER_KEY INTEGER,
  DESTINATION_STRING_KEY VARCHAR(35),
  MATCH_FIELD_NAME VARCHAR(31),
  MATCH_FIELD_VALUE VARCHAR(255),
  DESCRIPTION VARCHAR(50),
  USER_ID VARCHAR(35),
  USER_NAME VARCHAR(50),
  OV_FULL_NAME VARCHAR(50),
  QMR_FULL_NAME VARCHAR(50),
  CONSTRAINT PK_IMPORT_RECORD PRIMARY KEY (IMPORT_KEY)
);
CREATE INDEX IX_IMPORT_RECORD_PROCESS ON IMPORT_RECORD (PROCESS_CODE, PROCESS_SUBCODE);
