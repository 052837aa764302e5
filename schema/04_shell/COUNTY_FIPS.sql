/* The counties of each state by their FIPS code, which address entry turns into a county name. */
CREATE TABLE COUNTY_FIPS (
  STATE VARCHAR(2) NOT NULL,
  COUNTY_FIPS VARCHAR(5) NOT NULL,
  COUNTY_NAME VARCHAR(50),
  CONSTRAINT PK_COUNTY_FIPS PRIMARY KEY (STATE, COUNTY_FIPS)
);
