/* When the transactions of a receipt batch last changed, one row per batch and database attachment
   (a workstation's session): each writer touches only its own row, so that two workstations saving
   into one batch never write the same row. Kept by the triggers MEMBER_TRANSACTION_CHANGE and
   PAYMENT_CHANGE, read by GET_LAST_TRANSACTION_DATE. */
CREATE TABLE TRANSACTION_BATCH_CHANGE (
  TRANSACTION_BATCH_TABLE_ID INTEGER NOT NULL,
  ATTACHMENT_ID INTEGER NOT NULL,
  CHANGED_AT DATE NOT NULL,
  CONSTRAINT PK_TRANSACTION_BATCH_CHANGE PRIMARY KEY (TRANSACTION_BATCH_TABLE_ID, ATTACHMENT_ID)
);
