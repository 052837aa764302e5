/* The tables that hold practice data (registered by the practice data loader); their dates move
   with the practice data. */
CREATE TABLE SAMPLE_TABLES (
  TABLE_NAME VARCHAR(31) NOT NULL,
  CONSTRAINT PK_SAMPLE_TABLES PRIMARY KEY (TABLE_NAME)
);
