/* The office's directory of outside contacts (agencies, officials, suppliers), the addresses that
   the mailing exports and the address verification read and correct; DIRECTORY_TYPE_CODE is the kind
   of entry (the lookups of union and company attorneys and arbitrators read 'UA', 'CA' and 'A'). */
CREATE TABLE DIRECTORY (
  DIRECTORY_TABLE_ID INTEGER NOT NULL,
  DIRECTORY_TYPE_CODE VARCHAR(35),
  ORGANIZATION VARCHAR(50),
  FIRST_NAME VARCHAR(35),
  MI VARCHAR(2),
  LAST_NAME VARCHAR(50),
  ADDRESS_1 VARCHAR(50),
  ADDRESS_2 VARCHAR(50),
  CITY VARCHAR(35),
  STATE VARCHAR(2),
  ZIP VARCHAR(10),
  PLUS_4 VARCHAR(4),
  CARRIER_ROUTE VARCHAR(5),
  DELIVERY_POINT VARCHAR(3),
  FIPS VARCHAR(5),
  ADDRESS_STATUS_CODE VARCHAR(35),
  CONSTRAINT PK_DIRECTORY PRIMARY KEY (DIRECTORY_TABLE_ID)
);
