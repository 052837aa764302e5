/* The islands a city-state-ZIP row can name, where an office's addresses use them. */
CREATE TABLE ISLAND (
  ISLAND_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  CONSTRAINT PK_ISLAND PRIMARY KEY (ISLAND_CODE)
);
