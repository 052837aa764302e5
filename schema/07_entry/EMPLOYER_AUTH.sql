/* Reinstatement-fee waivers: the members working for EMPLOYER_CODE are spared the reinstatement fee
   in the report period that starts on AUTH_DATE (the first of its month). One waiver per employer and
   period, held by the key so that two workstations cannot both add it. */
CREATE TABLE EMPLOYER_AUTH (
  EMPLOYER_CODE VARCHAR(35) NOT NULL,
  AUTH_DATE DATE NOT NULL,
  AUTH_CODE VARCHAR(10),
  CONSTRAINT PK_EMPLOYER_AUTH PRIMARY KEY (EMPLOYER_CODE, AUTH_DATE)
);
