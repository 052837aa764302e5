/* Saved automatic letter definitions.
   Only the key, the description and the process scheduler's reminder columns are defined here; the
   kind's own run adds the columns it needs. */
CREATE TABLE AUTO_LETTER (
  AUTO_LETTER_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  METHOD VARCHAR(10),
  FREQUENCY VARCHAR(35),
  REMINDER_DAY VARCHAR(10),
  NEXT_PRINT_DATE TIMESTAMP,
  CONSTRAINT PK_AUTO_LETTER PRIMARY KEY (AUTO_LETTER_CODE)
);
