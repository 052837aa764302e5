/* Counties, for worksite and office addresses. */
CREATE TABLE COUNTY (
  COUNTY VARCHAR(35) NOT NULL,
  CONSTRAINT PK_COUNTY PRIMARY KEY (COUNTY)
);
