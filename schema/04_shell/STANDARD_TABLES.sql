/* The tables that hold standard data, which clearing the practice data keeps. The row 'ANNIHILATE'
   is a marker: while it is there, CLEAR_ALL_TABLES('T') empties these tables too. */
CREATE TABLE STANDARD_TABLES (
  TABLE_NAME VARCHAR(31) NOT NULL,
  CONSTRAINT PK_STANDARD_TABLES PRIMARY KEY (TABLE_NAME)
);
