/* The city, state and ZIP code rows that address entry looks up and adds to; one row per ZIP and
   city, with the county the ZIP code lies in and, where a state has them, its island (ISLAND). */
CREATE TABLE CITY_STATE_ZIP (
  ZIP VARCHAR(10) NOT NULL,
  CITY VARCHAR(35) NOT NULL,
  STATE VARCHAR(2),
  COUNTRY VARCHAR(35),
  ZIP5 VARCHAR(5),
  PLUS_4 VARCHAR(4),
  COUNTY_NAME VARCHAR(50),
  ISLAND_CODE VARCHAR(35),
  CONSTRAINT PK_CITY_STATE_ZIP PRIMARY KEY (ZIP, CITY)
);
