/* One row per statement of the practice data file that failed for another reason than a row that is
   already there. */
CREATE TABLE SAMPLE_DATA_INSERT_ERROR (
  ATTEMPT_DATE DATE,
  ERR_MSG VARCHAR(2000)
);
