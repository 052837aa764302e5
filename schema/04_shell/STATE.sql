/* The states and provinces of addresses, with the country each belongs to. */
CREATE TABLE STATE (
  STATE_CODE VARCHAR(2) NOT NULL,
  COUNTRY_CODE VARCHAR(35),
  CONSTRAINT PK_STATE PRIMARY KEY (STATE_CODE)
);
