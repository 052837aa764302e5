/* The regions of the referral side; the condition list also shows the region whose code equals a
   condition's code. */
CREATE TABLE REGION (
  REGION_CODE VARCHAR(35) NOT NULL,
  REGION_DESCRIPTION VARCHAR(50),
  TEMP_PRIORITY INTEGER,
  CONSTRAINT PK_REGION PRIMARY KEY (REGION_CODE)
);
