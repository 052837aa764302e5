/* The contractors an organised member may have come from; the new-member entry adds a name typed
   that is not in the list. */
CREATE TABLE ORGANIZED_CONTRACTOR (
  CONTRACTOR_NAME VARCHAR(35) NOT NULL,
  CONSTRAINT PK_ORGANIZED_CONTRACTOR PRIMARY KEY (CONTRACTOR_NAME)
);
