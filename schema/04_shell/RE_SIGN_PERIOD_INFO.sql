/* The scheduled re-sign periods of the referral books (re-sign rule 1): applicants re-sign between
   OPEN_DATE and CLOSE_DATE of a period. */
CREATE TABLE RE_SIGN_PERIOD_INFO (
  OPEN_DATE DATE NOT NULL,
  CLOSE_DATE DATE NOT NULL,
  DESCRIPTION VARCHAR(50),
  CONSTRAINT PK_RE_SIGN_PERIOD_INFO PRIMARY KEY (OPEN_DATE)
);
