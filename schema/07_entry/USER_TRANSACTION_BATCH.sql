/* The users other than its owner with whom a receipt batch is shared: one row per batch and user. A
   batch counts as a user's own when he owns it or a row here names him. */
CREATE TABLE USER_TRANSACTION_BATCH (
  TRANSACTION_BATCH_TABLE_ID INTEGER NOT NULL,
  RDB$USER CHAR(31) NOT NULL,
  CONSTRAINT PK_USER_TRANSACTION_BATCH PRIMARY KEY (TRANSACTION_BATCH_TABLE_ID, RDB$USER)
);
