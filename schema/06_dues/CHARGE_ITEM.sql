/* The parts of a charge, one per item of its charge type (CHARGE_TYPE_ITEM); their amounts add up to
   the charge's amount. PAYMENT_TABLE_ID only serves to pick the items of open charges. */
CREATE TABLE CHARGE_ITEM (
  CHARGE_TABLE_ID INTEGER NOT NULL,
  ITEM_NUMBER SMALLINT NOT NULL,
  ITEM_QUANTITY SMALLINT,
  ITEM_UNIT_COST NUMERIC(9,2),
  ITEM_AMOUNT NUMERIC(9,2),
  MEMBER_TABLE_ID INTEGER,
  CHARGE_CODE VARCHAR(35),
  PAYMENT_TABLE_ID INTEGER,
  CONSTRAINT PK_CHARGE_ITEM PRIMARY KEY (CHARGE_TABLE_ID, ITEM_NUMBER)
);

CREATE INDEX IX_CHARGE_ITEM_MEMBER_CODE ON CHARGE_ITEM (MEMBER_TABLE_ID, CHARGE_CODE, ITEM_NUMBER);
/* The payment screen reads a member's open items ("PAYMENT_TABLE_ID = :P or PAYMENT_TABLE_ID IS NULL")
   for every transaction: without this index the engine reads every item the member ever paid. */
CREATE INDEX IX_CHARGE_ITEM_PAYMENT ON CHARGE_ITEM (PAYMENT_TABLE_ID);
