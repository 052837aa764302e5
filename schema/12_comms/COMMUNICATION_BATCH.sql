/* One send through the communications service that had at least one recipient. The subject is its
   first 225 characters; the last four columns are optional (an older database may lack them). */
CREATE TABLE COMMUNICATION_BATCH (
  COMMUNICATION_BATCH_ID INTEGER NOT NULL,
  COMMUNICATION_SOURCE VARCHAR(50),
  MESSAGE_SUBJECT VARCHAR(225),
  BATCH_DATE TIMESTAMP,
  TEMPLATE_NAME VARCHAR(50),
  QUERY_FILE VARCHAR(255),
  QUERY_SQL BLOB SUB_TYPE TEXT,
  USER_CODE VARCHAR(35),
  CONSTRAINT PK_COMMUNICATION_BATCH PRIMARY KEY (COMMUNICATION_BATCH_ID)
);
