/* The kinds of grievance step an office names (first hearing, arbitration ...), offered when a
   grievance procedure is set up. */
CREATE TABLE GRIEV_STEP_TYPE (
  STEP_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  CONSTRAINT PK_GRIEV_STEP_TYPE PRIMARY KEY (STEP_CODE)
);
