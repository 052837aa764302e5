/* Saved mailing export definitions.
   Only the key, the description and the process scheduler's reminder columns are defined here; the
   kind's own run adds the columns it needs. */
CREATE TABLE AUTO_EXPORT (
  AUTO_EXPORT_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  METHOD VARCHAR(10),
  FREQUENCY VARCHAR(35),
  REMINDER_DAY VARCHAR(10),
  NEXT_EXPORT_DATE TIMESTAMP,
  CONSTRAINT PK_AUTO_EXPORT PRIMARY KEY (AUTO_EXPORT_CODE)
);
