/* A charge of a member: what one transaction charged, split into CHARGE_ITEM rows that add up to
   CHARGE_AMOUNT. PAYMENT_TABLE_ID and PAID_PERIOD stay NULL while it is unpaid. PAID_THRU_DATE is the
   last day of the last period a periodic charge covers; CONTROL_FLAG holds the charge's flag bits.
   HOURS, GROSS and RATE are the work a charge priced by a rate formula was computed on (and, for the
   hours charge code, the hours a member worked), with the job class and employer of that work.
   CHARGE_TYPE_LINK is CHARGE_CODE while a charge type has that code (the trigger CHARGE_TYPE_LINK
   sets it; rows of codes no charge type has keep it NULL): through its foreign key
   (FK_CHARGE_CHARGE_TYPE) the database refuses to change or delete a charge type's code while any
   charge, committed or still pending on another workstation, was made under it, and refuses a charge
   under a code whose change is pending. */
CREATE TABLE CHARGE (
  CHARGE_TABLE_ID INTEGER NOT NULL,
  MEMBER_TABLE_ID INTEGER,
  TRANSACTION_TABLE_ID INTEGER,
  CHARGE_BATCH_TABLE_ID INTEGER,
  PAYMENT_TABLE_ID INTEGER,
  CHARGE_CODE VARCHAR(35) NOT NULL,
  CHARGE_NUMBER INTEGER,
  CHARGE_DATE DATE NOT NULL,
  CHARGE_PERIOD DATE,
  CHARGE_QUANTITY SMALLINT,
  CHARGE_UNIT_COST NUMERIC(9,2),
  CHARGE_AMOUNT NUMERIC(9,2),
  PAID_THRU_DATE DATE,
  APPLIED VARCHAR(1),
  CHARGE_SUBCODE VARCHAR(35),
  MASTER_CHARGE_TABLE_ID INTEGER,
  MASTER_CHARGE_AMOUNT NUMERIC(9,2),
  CHARGE_COUNT SMALLINT,
  CONTROL_FLAG INTEGER,
  PAID_PERIOD DATE,
  UNIQUE_CHARGE_DESC VARCHAR(50),
  GROSS NUMERIC(15,2),
  RATE NUMERIC(9,4),
  HOURS NUMERIC(15,2),
  JOB_CLASS_CODE VARCHAR(35),
  EMPLOYER_CODE VARCHAR(35),
  CHARGE_TYPE_LINK VARCHAR(35),
  CONSTRAINT PK_CHARGE PRIMARY KEY (CHARGE_TABLE_ID)
);

CREATE INDEX IX_CHARGE_MEMBER_CODE ON CHARGE (MEMBER_TABLE_ID, CHARGE_CODE);
CREATE INDEX IX_CHARGE_TRANSACTION ON CHARGE (TRANSACTION_TABLE_ID);
CREATE INDEX IX_CHARGE_PAYMENT ON CHARGE (PAYMENT_TABLE_ID);
CREATE INDEX IX_CHARGE_EMPLOYER ON CHARGE (EMPLOYER_CODE);
