/* The address rows of an import of member updates, one per imported record (IMPORTRECNO), which the
   address verification checks and the address corrector corrects before they update the members. */
CREATE TABLE IMPORT_MEMBER_UPDATE (
  IMPORTRECNO INTEGER NOT NULL,
  ADDR1 VARCHAR(50),
  ADDR2 VARCHAR(50),
  CITY VARCHAR(35),
  STATE VARCHAR(2),
  ZIP VARCHAR(10),
  PLUS_4 VARCHAR(4),
  CARRIER_ROUTE VARCHAR(5),
  DELIVERY_POINT VARCHAR(3),
  FIPS VARCHAR(5),
  ADDRESS_STATUS_CODE VARCHAR(35),
  CONSTRAINT PK_IMPORT_MEMBER_UPDATE PRIMARY KEY (IMPORTRECNO)
);
