/* Employers (contractors). EMPLOYER_CODE is kept in upper case and is unique whatever the case (the
   computed index below refuses a second code that differs only in case, also when two workstations
   enter it at once); INACTIVE_RECORD is 'T' for an archived employer that may no longer be
   dispatched to. PUBLISHED_NAME is the name the employer screen edits; EMPLOYER_STATUS_CODE is
   "Active", "Inactive" or "Pending"; NON_CONTRACT 'T' marks a non-union employer. */
CREATE TABLE EMPLOYER (
  EMPLOYER_CODE VARCHAR(35) NOT NULL,
  EMPLOYER_NAME VARCHAR(50),
  TAX_ID_STRING VARCHAR(20),
  INACTIVE_RECORD VARCHAR(1),
  PUBLISHED_NAME VARCHAR(50),
  OWNER VARCHAR(50),
  UNION_REPRESENTATIVE VARCHAR(50),
  INACTIVE_DATE DATE,
  EMPLOYER_STATUS_CODE VARCHAR(35),
  EMPLOYER_STATUS_DATE DATE,
  HOME_LOCAL_NUMBER VARCHAR(35),
  LICENSE_NUMBER VARCHAR(35),
  WORK_COMP_EXPIRE_DATE DATE,
  NON_QERA VARCHAR(1),
  NON_CONTRACT VARCHAR(1),
  EMAIL_ADDRESS VARCHAR(64),
  EMPLOYER_WEBSITE VARCHAR(100),
  CONSTRAINT PK_EMPLOYER PRIMARY KEY (EMPLOYER_CODE)
);

CREATE UNIQUE INDEX UX_EMPLOYER_CODE_UPPER ON EMPLOYER COMPUTED BY (UPPER(EMPLOYER_CODE));
