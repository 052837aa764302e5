/* The administrator values of the program's options, one row per option code, valid for every
   workstation and user. A row exists only while it carries something: a value that differs from the
   option's factory default, or USER_CAN_OVERRIDE = 'T' (users may keep a personal value). */
CREATE TABLE OPTION_VALUE (
  OPTION_CODE VARCHAR(64) NOT NULL,
  OPTION_VALUE VARCHAR(255),
  USER_CAN_OVERRIDE VARCHAR(1),
  CONSTRAINT PK_OPTION_VALUE PRIMARY KEY (OPTION_CODE)
);
