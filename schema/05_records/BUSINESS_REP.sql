/* The union's business representatives, named on employer contracts. */
CREATE TABLE BUSINESS_REP (
  REP_CODE VARCHAR(35) NOT NULL,
  REP_NAME VARCHAR(50),
  REP_PHONE VARCHAR(20),
  CONSTRAINT PK_BUSINESS_REP PRIMARY KEY (REP_CODE)
);
