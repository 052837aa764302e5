/* The kinds of event within a grievance step (answer due, meeting ...), with the days allowed for
   them, offered when a grievance procedure is set up. */
CREATE TABLE GRIEV_EVENT_TYPE (
  EVENT_TYPE_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  DEADLINE_DAYS SMALLINT,
  CONSTRAINT PK_GRIEV_EVENT_TYPE PRIMARY KEY (EVENT_TYPE_CODE)
);
