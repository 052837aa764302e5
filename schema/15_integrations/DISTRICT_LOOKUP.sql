/* The political district of a ZIP and a range of plus-4 codes, loaded from the office's district
   files: OFFICE is the kind ("C" congressional, "H" state house, "S" state senate, "F" county and
   FIPS). */
CREATE TABLE DISTRICT_LOOKUP (
  OFFICE VARCHAR(1) NOT NULL,
  ZIP VARCHAR(5) NOT NULL,
  PLUS4_LOW VARCHAR(4) NOT NULL,
  PLUS4_HIGH VARCHAR(4) NOT NULL,
  DISTRICT VARCHAR(6) NOT NULL,
  CONSTRAINT PK_DISTRICT_LOOKUP PRIMARY KEY (OFFICE, ZIP, PLUS4_LOW, PLUS4_HIGH)
);
