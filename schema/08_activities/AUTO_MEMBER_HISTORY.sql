/* Saved automatic member history definitions.
   Only the key, the description and the process scheduler's reminder columns are defined here; the
   kind's own run adds the columns it needs. */
CREATE TABLE AUTO_MEMBER_HISTORY (
  AUTO_HISTORY_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  METHOD VARCHAR(10),
  FREQUENCY VARCHAR(35),
  REMINDER_DAY VARCHAR(10),
  NEXT_CHARGE_DATE TIMESTAMP,
  CONSTRAINT PK_AUTO_MEMBER_HISTORY PRIMARY KEY (AUTO_HISTORY_CODE)
);
