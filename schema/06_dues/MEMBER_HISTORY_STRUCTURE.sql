/* The member-history fields per charge code (CHARGE_CODE NULL: a field common to every code), with
   the member table and column each value comes from. FIELD_DATATYPE is the column's data type code;
   CALC_FIELD "T" marks a calculated value (never recorded by a history run), INTERACTIVE "T" a value
   users also keep by hand. */
CREATE TABLE MEMBER_HISTORY_STRUCTURE (
  FIELD_CODE VARCHAR(35) NOT NULL,
  CHARGE_CODE VARCHAR(35),
  DESCRIPTION VARCHAR(50),
  FIELD_ORDER SMALLINT,
  TABLE_NAME VARCHAR(31),
  FIELD_NAME VARCHAR(31),
  FIELD_DATATYPE SMALLINT,
  CALC_FIELD VARCHAR(1),
  INTERACTIVE VARCHAR(1)
);

CREATE INDEX IX_MEMBER_HISTORY_STRUCTURE ON MEMBER_HISTORY_STRUCTURE (CHARGE_CODE, FIELD_ORDER);
