/* The details each event of a grievance procedure records, per contract ('*' for everybody); the
   grievance screen shows them as fields named FIELD_NAME (the event code and the detail code). */
CREATE TABLE CONTR_GRIEV_DETAIL_STRUCTURE (
  CONTRACT_CODE VARCHAR(35) NOT NULL,
  EVENT_CODE VARCHAR(35) NOT NULL,
  DETAIL_CODE VARCHAR(35) NOT NULL,
  STEP_NUMBER SMALLINT,
  DESCRIPTION VARCHAR(60),
  DATA_TYPE VARCHAR(20),
  FIELD_NAME VARCHAR(80),
  CONSTRAINT PK_CONTR_GRIEV_DETAIL_STRUCTURE PRIMARY KEY (CONTRACT_CODE, EVENT_CODE, DETAIL_CODE)
);
