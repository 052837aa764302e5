/* The events of the steps of a grievance procedure, per contract ('*' for everybody): the step's own
   event (EVENT_CODE the step number) and its further events ("Step 1 MEETING"), in
   EVENT_SEQUENCE_NUMBER order, each with the days allowed. */
CREATE TABLE CONTR_GRIEV_EVENT_TYPE (
  CONTRACT_CODE VARCHAR(35) NOT NULL,
  EVENT_CODE VARCHAR(35) NOT NULL,
  STEP_NUMBER SMALLINT,
  EVENT_SEQUENCE_NUMBER SMALLINT,
  EVENT_TYPE_CODE VARCHAR(35),
  DESCRIPTION VARCHAR(50),
  DEADLINE_DAYS SMALLINT,
  CONSTRAINT PK_CONTR_GRIEV_EVENT_TYPE PRIMARY KEY (CONTRACT_CODE, EVENT_CODE)
);
