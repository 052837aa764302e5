/* Saved report batch definitions: BATCH_FILE, a file name inside the custom report folder, is the
   report manager's batch to run; PAUSE_ON_RUN "T" leaves the report manager open for the person. */
CREATE TABLE AUTO_REPORT (
  AUTO_REPORT_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  BATCH_FILE VARCHAR(64),
  PAUSE_ON_RUN VARCHAR(1),
  METHOD VARCHAR(10),
  FREQUENCY VARCHAR(35),
  REMINDER_DAY VARCHAR(10),
  NEXT_RUN_DATE TIMESTAMP,
  CONSTRAINT PK_AUTO_REPORT PRIMARY KEY (AUTO_REPORT_CODE)
);
