/* The types of member notes; the code " " (one space) stands for notes with no type. */
CREATE TABLE NOTE_TYPE_CODE (
  NOTE_TYPE_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  CONSTRAINT PK_NOTE_TYPE_CODE PRIMARY KEY (NOTE_TYPE_CODE)
);
