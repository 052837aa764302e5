/* The city, state and ZIP code rows that address entry looks up and adds to; one row per ZIP and
   city, with the county the ZIP code lies in. */
CREATE TABLE CITY_STATE_ZIP (
  ZIP VARCHAR(10) NOT NULL,
  CITY VARCHAR(35) NOT NULL,
  STATE VARCHAR(2),
  COUNTRY VARCHAR(35),
  ZIP5 VARCHAR(5),
  PLUS_4 VARCHAR(4),
  COUNTY_NAME VARCHAR(50),
  CONSTRAINT PK_CITY_STATE_ZIP PRIMARY KEY (ZIP, CITY)
);
