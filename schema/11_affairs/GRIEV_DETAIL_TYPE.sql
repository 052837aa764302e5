/* The details an event of a grievance may record (a date, an amount, a name ...), with the kind of
   value each holds, offered when a grievance procedure is set up. */
CREATE TABLE GRIEV_DETAIL_TYPE (
  DETAIL_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  DATA_TYPE VARCHAR(20),
  CONSTRAINT PK_GRIEV_DETAIL_TYPE PRIMARY KEY (DETAIL_CODE)
);
