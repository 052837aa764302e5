/* Saved automatic check definitions, with a second, independent set of reminder columns for
   exporting the checks.
   Only the key, the description and the process scheduler's reminder columns are defined here; the
   kind's own run adds the columns it needs. */
CREATE TABLE AUTO_CHECK (
  AUTO_CHECK_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  METHOD VARCHAR(10),
  FREQUENCY VARCHAR(35),
  REMINDER_DAY VARCHAR(10),
  NEXT_CHECK_DATE TIMESTAMP,
  METHOD_EXPORT VARCHAR(10),
  FREQUENCY_EXPORT VARCHAR(35),
  DAY_EXPORT VARCHAR(10),
  NEXT_CHECK_DATE_EXPORT TIMESTAMP,
  CONSTRAINT PK_AUTO_CHECK PRIMARY KEY (AUTO_CHECK_CODE)
);
