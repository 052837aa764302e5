/* Further values of a member that the charge calculators read by column name, one row per member. */
CREATE TABLE MEMBER_WORK (
  MEMBER_TABLE_ID INTEGER NOT NULL,
  RATE NUMERIC(9,2),
  CONSTRAINT PK_MEMBER_WORK PRIMARY KEY (MEMBER_TABLE_ID)
);
