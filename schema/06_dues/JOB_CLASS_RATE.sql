/* A job class's pay rate by effective date; four decimals, so that offices whose rate formulas keep
   four decimals lose none. */
CREATE TABLE JOB_CLASS_RATE (
  JOB_CLASS_CODE VARCHAR(35) NOT NULL,
  EFFECTIVE_DATE DATE NOT NULL,
  RATE NUMERIC(9,4),
  CONSTRAINT PK_JOB_CLASS_RATE PRIMARY KEY (JOB_CLASS_CODE, EFFECTIVE_DATE)
);
