/* Numbers that were drawn and then not used, for codes that hand them out again. GET_REUSE takes a row
   out when it gives its number back; the key keeps one number from waiting twice. TIME_CANCELLED is
   text "m/d/yyyy hh:nn:ss". */
CREATE TABLE GENERATOR_REUSE (
  GENERATOR_CODE VARCHAR(30) NOT NULL,
  CANCELLED_VALUE VARCHAR(60) NOT NULL,
  TIME_CANCELLED VARCHAR(20),
  CONSTRAINT PK_GENERATOR_REUSE PRIMARY KEY (GENERATOR_CODE, CANCELLED_VALUE)
);
