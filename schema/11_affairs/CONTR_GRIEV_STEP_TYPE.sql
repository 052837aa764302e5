/* The steps of a grievance procedure, numbered from 1, per contract; CONTRACT_CODE '*' is the one
   procedure of an office that keeps one for everybody. Each step has its own event in
   CONTR_GRIEV_EVENT_TYPE whose EVENT_CODE is the step number. */
CREATE TABLE CONTR_GRIEV_STEP_TYPE (
  CONTRACT_CODE VARCHAR(35) NOT NULL,
  STEP_NUMBER SMALLINT NOT NULL,
  STEP_CODE VARCHAR(35),
  DESCRIPTION VARCHAR(50),
  CONSTRAINT PK_CONTR_GRIEV_STEP_TYPE PRIMARY KEY (CONTRACT_CODE, STEP_NUMBER)
);
