/* The system councils a member may belong to; the basic-dues council item is rated per council. */
CREATE TABLE SYSTEM_COUNCIL (
  SYSTEM_COUNCIL_ID VARCHAR(15) NOT NULL,
  DESCRIPTION VARCHAR(50),
  CONSTRAINT PK_SYSTEM_COUNCIL PRIMARY KEY (SYSTEM_COUNCIL_ID)
);
