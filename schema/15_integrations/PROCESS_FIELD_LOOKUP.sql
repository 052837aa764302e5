/* The catalogue of importable fields of the generic member update: one row per field a staged import
   may carry, with the member table and column it goes to and how it is written. UPDATE_ACTION: 0 if
   the source value is not blank, 1 if the destination is blank, 2 always, 3 never, 4 custom (left to
   actions). CASE_ACTION: 0 none, 1 upper, 2 lower, 3 mixed (address), 4 mixed (general). DO_AUDIT 'T'
   writes an audit row for each change. */
CREATE TABLE PROCESS_FIELD_LOOKUP (
  SOURCE_FIELD_NAME VARCHAR(64) NOT NULL,
  DESCRIPTION VARCHAR(50),
  DEFAULT_DESTINATION_TABLE VARCHAR(31),
  DEFAULT_DESTINATION_FIELD VARCHAR(31),
  UPDATE_ACTION INTEGER DEFAULT 0,
  CASE_ACTION INTEGER DEFAULT 0,
  DO_AUDIT VARCHAR(1) DEFAULT 'T',
  REPORT_CHANGES VARCHAR(1) DEFAULT 'F',
  CONSTRAINT PK_PROCESS_FIELD_LOOKUP PRIMARY KEY (SOURCE_FIELD_NAME)
);
