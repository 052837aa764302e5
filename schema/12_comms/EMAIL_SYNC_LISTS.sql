/* One row per outside e-mail list kept in step with a member query: the list's name, the provider's
   list id (empty until the provider made the list) and the query file of its members. */
CREATE TABLE EMAIL_SYNC_LISTS (
  EMAIL_SYNC_LISTS_TABLE_ID INTEGER NOT NULL,
  EMAIL_SYNC_NAME VARCHAR(35),
  EMAIL_SYNC_LIST_ID VARCHAR(100),
  QUERY_FILE VARCHAR(64),
  CONSTRAINT PK_EMAIL_SYNC_LISTS PRIMARY KEY (EMAIL_SYNC_LISTS_TABLE_ID)
);
