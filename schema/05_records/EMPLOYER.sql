/* Employers (contractors). EMPLOYER_CODE is kept in upper case; INACTIVE_RECORD is 'T' for an
   employer that may no longer be dispatched to. */
CREATE TABLE EMPLOYER (
  EMPLOYER_CODE VARCHAR(35) NOT NULL,
  EMPLOYER_NAME VARCHAR(50),
  INACTIVE_RECORD VARCHAR(1),
  CONSTRAINT PK_EMPLOYER PRIMARY KEY (EMPLOYER_CODE)
);
