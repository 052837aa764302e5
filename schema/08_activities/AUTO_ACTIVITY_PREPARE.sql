/* Prepared batches of an automatic activity, kept between the preparation and the creation of the
   transactions: the reviewed rows (DATA, or the bare name of the file holding them), the review
   grid's columns (SELECTED) and sort (INDEX_FIELD_NAMES; "T" marks a batch open on a screen). */
CREATE TABLE AUTO_ACTIVITY_PREPARE (
  AUTO_ACTIVITY_CODE VARCHAR(35) NOT NULL,
  SAVE_DATE TIMESTAMP NOT NULL,
  BATCH_NAME VARCHAR(50),
  CHECK_NUMBER VARCHAR(35),
  SELECTED BLOB SUB_TYPE TEXT,
  INDEX_FIELD_NAMES VARCHAR(255),
  CHARGE_QUANTITY INTEGER,
  DATA BLOB SUB_TYPE 0,
  SPARE_STRING_1 VARCHAR(35),
  SPARE_INTEGER_1 INTEGER,
  CONSTRAINT PK_AUTO_ACTIVITY_PREPARE PRIMARY KEY (AUTO_ACTIVITY_CODE, SAVE_DATE)
);
