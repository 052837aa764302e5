/* Saved report batch definitions.
   Only the key, the description and the process scheduler's reminder columns are defined here; the
   kind's own run adds the columns it needs. */
CREATE TABLE AUTO_REPORT (
  AUTO_REPORT_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  METHOD VARCHAR(10),
  FREQUENCY VARCHAR(35),
  REMINDER_DAY VARCHAR(10),
  NEXT_RUN_DATE TIMESTAMP,
  CONSTRAINT PK_AUTO_REPORT PRIMARY KEY (AUTO_REPORT_CODE)
);
