/* The value positions of an import specification: FIELD_POSITION is the 0-based index of the value in
   a line (-1: the value is not in the file), TARGET_FIELD_NAME the column it goes to, CHARGE_CODE the
   charge type of a payroll-deduction amount column. SOURCE_FIELD_NAME and IGNORE_FIELD are stored
   only. */
CREATE TABLE IMPORT_SPECIFICATION_DETAIL (
  IMPORT_NAME VARCHAR(35) NOT NULL,
  FIELD_POSITION SMALLINT NOT NULL,
  TARGET_FIELD_NAME VARCHAR(35),
  CHARGE_CODE VARCHAR(35),
  SOURCE_FIELD_NAME VARCHAR(35),
  IGNORE_FIELD VARCHAR(1),
  CONSTRAINT PK_IMPORT_SPECIFICATION_DETAIL PRIMARY KEY (IMPORT_NAME, FIELD_POSITION)
);
